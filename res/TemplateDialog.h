// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogBuilder.h"
#include "res/DialogTemplate.h"
#include "res/DialogUnits.h"

#include <QDialog>

namespace lm {

// A dialog built from its template: caption, size in dialog units, font and controls.
// Controls are found by their template id.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);

    QWidget* control(int id) const { return controls_.find(id); }
    template <class Widget>
    Widget* controlAs(int id) const {
        return qobject_cast<Widget*>(control(id));
    }
    const DialogUnits& units() const { return units_; }
    // The template's own position, in pixels.
    QPoint templatePosition() const;

private:
    const DialogTemplate* template_;
    DialogUnits units_;
    ControlMap controls_;
};

}  // namespace lm

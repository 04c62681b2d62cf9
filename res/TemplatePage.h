// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogBuilder.h"
#include "res/DialogTemplate.h"
#include "res/DialogUnits.h"

#include <QWidget>

namespace lm {

// One page of a property sheet, built from its template: font, size in dialog units and
// controls, found by their template id. Each page has its own controls, so an id used on two
// pages of one sheet is found on each.
class TemplatePage : public QWidget {
    Q_OBJECT
public:
    explicit TemplatePage(int templateId, QWidget* parent = nullptr);
    // A page of a template held elsewhere, which must outlive the page.
    explicit TemplatePage(const DialogTemplate& pageTemplate, QWidget* parent = nullptr);

    int templateId() const { return template_->id; }
    // The template's caption: the title of the page's tab.
    QString caption() const { return QString::fromUtf8(template_->caption); }
    QWidget* control(int id) const { return controls_.find(id); }
    template <class Widget>
    Widget* controlAs(int id) const {
        return qobject_cast<Widget*>(control(id));
    }
    const DialogUnits& units() const { return units_; }
    QSize sizeHint() const override { return minimumSize(); }

private:
    const DialogTemplate* template_;
    DialogUnits units_;
    ControlMap controls_;
};

}  // namespace lm

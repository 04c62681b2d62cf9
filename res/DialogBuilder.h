// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"
#include "res/DialogUnits.h"

#include <QFont>
#include <QSize>

#include <utility>
#include <vector>

class QAbstractButton;
class QWidget;

namespace lm {

// The controls of one built dialog, found by their template id.
class ControlMap {
public:
    void add(int id, QWidget* widget) { controls_.emplace_back(id, widget); }
    QWidget* find(int id) const;

private:
    std::vector<std::pair<int, QWidget*>> controls_;
};

// The template with this id, or an empty one where there is none.
const DialogTemplate& templateOrEmpty(int id);

// The font a template asks for, with a sans-serif fallback where its face is missing.
QFont dialogFont(const DialogTemplate& dialog);

// F1, the desktops' help key, anywhere in the button's window presses the button.
void pressOnHelpKey(QAbstractButton& help);

// A template's controls as built, the units they were placed in and the dialog's size.
struct BuiltControls {
    ControlMap controls;
    DialogUnits units;  // the font's, widened where captions need it (res/CaptionRoom.h)
    QSize size;
};

// Creates the template's controls as children of parent, in template order (later ones on
// top), each placed in the dialog units of parent's font, named by its id (objectName "1040")
// and given its accessible name. Radio buttons are put into one exclusive QButtonGroup per
// group. Captions the font makes wider than the template allowed get room (res/CaptionRoom.h).
BuiltControls buildControls(const DialogTemplate& dialog, const DialogUnits& fontUnits, QWidget& parent);

}  // namespace lm

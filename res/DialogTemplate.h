// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace lm {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    GroupBox,
    LeftStatic,
    CenteredStatic,
    RightStatic,
    DropDownList,
    AutoCheckBox,
    AutoRadioButton,  // exclusive within its group (see kGroupStart)
    Edit,             // bordered, scrolls horizontally
    Icon,             // text: the icon id in decimal
    BlackFrame,       // a thin black outline
    BlackLine,        // a filled black rectangle, 1 unit high for a rule
    EtchedLine,       // a sunken separator, horizontal or vertical by its shape
};

inline bool isStatic(ControlKind kind) {
    return kind == ControlKind::LeftStatic || kind == ControlKind::CenteredStatic || kind == ControlKind::RightStatic;
}

// Style bits of a control.
enum ControlStyle : unsigned {
    kNoStyle = 0,
    kGroupStart = 1u << 0,  // a radio button that starts a new exclusive group
    kUpperCase = 1u << 1,   // an edit field that turns what is typed into capitals
    kTextLeft = 1u << 2,    // a check box with its text left of the box
};

// One control of a dialog template; geometry in dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    unsigned style = kNoStyle;
    int maxLength = 0;  // edit fields: most characters it takes, 0 for no limit
    // The accessible name where neither the control's text nor the static before it names it.
    const char* accessibleName = nullptr;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int x, y, width, height;  // dialog units
    const char* fontFace;
    int fontPoints;
    bool systemMenu;
    bool minimizeBox;
    std::span<const ControlTemplate> controls;
};

// The template with this id, or nullptr.
const DialogTemplate* findDialogTemplate(int id);

}  // namespace lm

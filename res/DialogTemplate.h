#pragma once

#include <span>

namespace lm {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    GroupBox,
    LeftStatic,
    CenteredStatic,
    DropDownList,
    AutoCheckBox,
    Icon,        // text: the icon id in decimal
    BlackFrame,  // a thin black outline
    BlackLine,   // a filled black rectangle, 1 unit high for a rule
};

// One control of a dialog template; geometry in dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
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

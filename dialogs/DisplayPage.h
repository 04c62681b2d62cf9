#pragma once

#include "dialogs/ConfigPage.h"

namespace lm {

// "Display": the minimised display, window layering and the automatic session reset. Its Font
// button changes the floating display's font in the program at once, whatever ends the sheet.
class DisplayPage : public ConfigPage {
public:
    DisplayPage(PropertySheet& sheet, ConfigContext& context);

private:
    void chooseFont();
};

}  // namespace lm

#include "dialogs/DisplayPage.h"

#include "res/ids/ControlIds.h"
#include "dialogs/FloatFont.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"

namespace lm {
namespace {

using S = Options;

ConfigRows displayRows() {
    return {
        bindRadio<S>(ids::kIconWhenMinimized, &S::floatWhenMinimized),
        bindControl<S>(ids::kFloatFont, {ids::kFloatWhenMinimized}),
        bindFlag<S>(ids::kFloatOnTop, &S::floatOnTop, {ids::kFloatWhenMinimized}),
        bindFlag<S>(ids::kMainOnTop, &S::stayOnTop),
        bindFlag<S>(ids::kSaveWindowPos, &S::saveWindowPosition),
        bindFlag<S>(ids::kAutoResetSession, &S::resetSessionOnStart),
    };
}

}  // namespace

DisplayPage::DisplayPage(PropertySheet& sheet, ConfigContext& context)
    // Leaving enables the Font button alone; "Always On Top" keeps its state.
    : ConfigPage(sheet, templateOrEmpty(ids::kConfigDisplayPage), context, displayRows(), {ids::kFloatFont}) {
    // A click on the button already chosen sets its controls again too.
    onClicked(ids::kIconWhenMinimized, [this] { setEnabled({ids::kFloatFont, ids::kFloatOnTop}, false); });
    onClicked(ids::kFloatWhenMinimized, [this] { setEnabled({ids::kFloatFont, ids::kFloatOnTop}, true); });
    onClicked(ids::kFloatFont, [this] { chooseFont(); });
}

void DisplayPage::chooseFont() {
    FontDescription& font = context_.program.options().floatFont;
    const std::optional<QFont> chosen = context_.modal.chooseFont(floatDisplayFont(font));
    if (!chosen) return;
    // The floating display makes its font from the description each time it opens.
    font = floatFontDescription(*chosen);
}

}  // namespace lm

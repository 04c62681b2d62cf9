// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DisplayPage.h"

#include "dialogs/FloatFont.h"
#include "dialogs/GrownTemplate.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"
#include "settings/AutostartEntry.h"

#include <array>

namespace lm {
namespace {

using S = Options;
using K = ControlKind;
using C = ControlTemplate;

// Below the template's 93 units: the tray icon, notifications and the start at login.
constexpr int kGrownHeight = 155;
constexpr std::array kDesktopRows{
    C{ids::kNoId, K::EtchedLine, "", 6, 84, 174, 1},
    C{ids::kTrayIconLabel, K::LeftStatic, "Tra&y Icon:", 6, 90, 44, 8},
    C{ids::kTrayIconNone, K::AutoRadioButton, "Non&e", 52, 89, 128, 10, kGroupStart, 0, "Tray Icon: None"},
    C{ids::kTrayIconShown, K::AutoRadioButton, "&Icon", 52, 100, 128, 10, kNoStyle, 0, "Tray Icon: Icon"},
    C{ids::kTrayIconMinimize, K::AutoRadioButton, "&Minimize to Tray", 52, 111, 128, 10, kNoStyle, 0,
      "Tray Icon: Minimize to Tray"},
    C{ids::kNoId, K::EtchedLine, "", 6, 125, 174, 1},
    C{ids::kDesktopNotifications, K::AutoCheckBox, "Des&ktop Notifications", 6, 129, 174, 10},
    C{ids::kStartAtLogin, K::AutoCheckBox, "Start at &Login", 6, 141, 174, 10},
};

ConfigRows displayRows(bool autostartFolder) {
    return {
        bindRadio<S>(ids::kIconWhenMinimized, &S::floatWhenMinimized),
        bindControl<S>(ids::kFloatFont, {ids::kFloatWhenMinimized}),
        bindFlag<S>(ids::kFloatOnTop, &S::floatOnTop, {ids::kFloatWhenMinimized}),
        bindFlag<S>(ids::kMainOnTop, &S::stayOnTop),
        bindFlag<S>(ids::kSaveWindowPos, &S::saveWindowPosition),
        bindFlag<S>(ids::kAutoResetSession, &S::resetSessionOnStart),
        bindRadio<S>(ids::kTrayIconNone, &S::trayIcon),
        bindFlag<S>(ids::kDesktopNotifications, &S::notify),
        bindFlag<S>(ids::kStartAtLogin, &S::startAtLogin, {},
                    [autostartFolder](const TemplatePage&) { return autostartFolder; }),
    };
}

}  // namespace

const DialogTemplate& DisplayPage::pageTemplate() {
    static const GrownTemplate grown(ids::kConfigDisplayPage, kGrownHeight, kDesktopRows);
    return grown.get();
}

DisplayPage::DisplayPage(PropertySheet& sheet, ConfigContext& context)
    // Leaving enables the Font button alone; "Always On Top" keeps its state.
    : ConfigPage(sheet, pageTemplate(), context, displayRows(context.autostart != nullptr), {ids::kFloatFont}) {
    // A click on the button already chosen sets its controls again too.
    onClicked(ids::kIconWhenMinimized, [this] { setEnabled({ids::kFloatFont, ids::kFloatOnTop}, false); });
    onClicked(ids::kFloatWhenMinimized, [this] { setEnabled({ids::kFloatFont, ids::kFloatOnTop}, true); });
    onClicked(ids::kFloatFont, [this] { chooseFont(); });

    button(ids::kTrayIconNone)->setAccessibleDescription(QStringLiteral("No icon in the desktop's tray"));
    button(ids::kTrayIconShown)
        ->setAccessibleDescription(
            QStringLiteral("An icon in the desktop's tray shows the state and offers the window's commands"));
    button(ids::kTrayIconMinimize)
        ->setAccessibleDescription(QStringLiteral("The tray icon, and minimising hides the window in the tray"));
    button(ids::kDesktopNotifications)
        ->setAccessibleDescription(QStringLiteral("The desktop tells of a warning limit reached, the end of a "
                                                  "session, a carrier that cannot be read and a file not written"));
    button(ids::kStartAtLogin)
        ->setAccessibleDescription(
            context.autostart
                ? QStringLiteral("Started at login by the file %1")
                      .arg(QString::fromStdString(context.autostart->path()))
                : QStringLiteral("Neither XDG_CONFIG_HOME nor HOME names the folder of the autostart file"));
}

void DisplayPage::chooseFont() {
    FontDescription& font = context_.program.options().floatFont;
    const std::optional<QFont> chosen = context_.modal.chooseFont(floatDisplayFont(font));
    if (!chosen) return;
    // The floating display makes its font from the description each time it opens.
    font = floatFontDescription(*chosen);
}

}  // namespace lm

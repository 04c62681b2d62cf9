// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogTemplate.h"
#include "res/PageTemplates.h"
#include "res/ProgramVersion.h"
#include "res/ids/ControlIds.h"

#include <array>

namespace lm {
namespace {

using K = ControlKind;

// Holds the layouts of the program's dialogs as constant tables and finds them by id. Each dialog
// has an array of controls, and kTemplates ties it to a caption, size and font through a span that
// does not own it, so the arrays must outlive the table, as they do at namespace scope.
// findDialogTemplate looks here first and then among the page templates. The order of controls
// carries meaning: buildControls makes them in this order, later ones on top, and names a field by
// the static directly before it.
constexpr std::array kMainControls{
    ControlTemplate{ids::kEntryList, K::DropDownList, "", 6, 1, 138, 70},
    ControlTemplate{ids::kEdit, K::PushButton, "&Edit", 6, 16, 32, 14},
    ControlTemplate{ids::kLaunch, K::PushButton, "&Launch", 41, 16, 32, 14},
    ControlTemplate{ids::kLeftBox, K::GroupBox, "Session Time", 6, 32, 67, 26},
    ControlTemplate{ids::kLeftFigure, K::CenteredStatic, "00:00:00", 11, 40, 57, 14},
    ControlTemplate{ids::kRightBox, K::GroupBox, "Total Time", 78, 32, 67, 26},
    ControlTemplate{ids::kRightFigure, K::CenteredStatic, "00:00:00", 83, 40, 57, 14},
    ControlTemplate{ids::kResets, K::PushButton, "&Resets", 115, 61, 26, 14},
    ControlTemplate{ids::kHelp, K::PushButton, "&Help", 149, 1, 36, 14},
    ControlTemplate{ids::kAbout, K::PushButton, "&About", 149, 16, 36, 14},
    ControlTemplate{ids::kConfigure, K::PushButton, "&Configure", 149, 31, 36, 14},
    ControlTemplate{ids::kStart, K::PushButton, "&Start", 149, 46, 36, 14},
    ControlTemplate{ids::kExit, K::PushButton, "E&xit", 149, 61, 36, 14},
    ControlTemplate{ids::kCarrierLabel, K::LeftStatic, "Carrier Detect", 87, 15, 48, 8},
    ControlTemplate{ids::kEstimateDownload, K::PushButton, "&DLE", 82, 61, 26, 14},
    ControlTemplate{ids::kPrimeLabel, K::LeftStatic, "Prime Time", 87, 24, 37, 8},
    ControlTemplate{ids::kNoId, K::GroupBox, "Total Calls", 6, 58, 67, 18},
    ControlTemplate{ids::kCallCount, K::CenteredStatic, "Static", 24, 66, 30, 8},
};

// The check boxes can grow right when the font is wide. "Reset Today's Time" has the least room:
// it ends at 34 + 79 = 113, and the OK button on its row at 143 less a gap of 1 leaves 29 free
// units.
constexpr std::array kResetControls{
    ControlTemplate{ids::kOk, K::DefaultPushButton, "OK", 143, 18, 36, 14},
    ControlTemplate{ids::kCancel, K::PushButton, "Cancel", 143, 41, 36, 14},
    ControlTemplate{ids::kResetSession, K::AutoCheckBox, "Reset Session Time", 34, 6, 82, 10},
    ControlTemplate{ids::kResetToday, K::AutoCheckBox, "Reset Today's Time", 34, 20, 79, 10},
    ControlTemplate{ids::kResetTotal, K::AutoCheckBox, "Reset Total Time", 34, 34, 77, 10},
    ControlTemplate{ids::kResetPrime, K::AutoCheckBox, "Reset Prime Time", 34, 48, 77, 10},
    ControlTemplate{ids::kResetCalls, K::AutoCheckBox, "Reset Total Calls", 34, 62, 80, 10},
};

// Heights decide how a caption gets room: statics of 16 units or more wrap and grow down, those of
// 10 stay on one line and grow sideways. The line at y 24 sits between the icons, with 3 units
// free on either side, so it may take 126 + 2 * 3 = 132. When a wrapped text needs more height
// than is free, the rules, texts and button below it move down and the frame grows around them.
constexpr std::array kAboutControls{
    ControlTemplate{ids::kOk, K::DefaultPushButton, "OK", 75, 143, 36, 14},
    ControlTemplate{ids::kNoId, K::BlackFrame, "", 4, 5, 181, 133},
    ControlTemplate{ids::kNoId, K::Icon, "2", 8, 25, 20, 20},
    ControlTemplate{ids::kNoId, K::Icon, "2", 162, 25, 20, 20},
    ControlTemplate{ids::kNoId, K::CenteredStatic, kProgramTitle, 32, 12, 126, 10},
    ControlTemplate{ids::kNoId, K::CenteredStatic, "Connect-time meter for modem links", 32, 24, 126, 10},
    ControlTemplate{ids::kNoId, K::CenteredStatic, "Copyright \xC2\xA9 the Linkmeter developers", 32, 36, 126, 10},
    ControlTemplate{ids::kNoId, K::CenteredStatic,
                    "Comments, requests and problem reports are welcome: see the help page for where to send them.", 10,
                    48, 170, 16},
    ControlTemplate{ids::kNoId, K::BlackLine, "", 4, 65, 180, 1},
    ControlTemplate{ids::kNoId, K::CenteredStatic,
                    "Linkmeter is free software: you may pass it on and change it under the GNU General "
                    "Public License, version 3 or later, as the help file says.",
                    10, 70, 170, 30},
    ControlTemplate{ids::kNoId, K::BlackLine, "", 4, 103, 180, 1},
    ControlTemplate{ids::kNoId, K::CenteredStatic,
                    "If you find Linkmeter useful, please make a small donation to your local animal welfare "
                    "organisation.",
                    10, 108, 170, 26},
};

// The figure fills the whole dialog, so it has no free room beside it: if the sample text needs
// more than 28 units, the units themselves are widened and the dialog with them. The sample should
// therefore be as wide as the figures shown later.
constexpr std::array kFloatControls{
    ControlTemplate{ids::kFloatFigure, K::LeftStatic, "000:00:00", 0, 0, 28, 8},
};

// Each caption stands right before its field, which takes its accessible name from it. The result
// figures carry that name themselves, because their text "Static" would be used first; a changed
// caption needs the same change there. The captions all end at x 115 and grow left: the first
// starts at 22 and may go back to 9, just inside the group box, which gives it 13 units more. The
// last number of an edit row is the most characters it takes.
constexpr std::array kEstimateControls{
    ControlTemplate{ids::kNoId, K::GroupBox, "", 7, 1, 169, 57},
    ControlTemplate{ids::kNoId, K::RightStatic, "Size of Portion Downloaded:", 22, 10, 93, 8},
    ControlTemplate{ids::kPortionSize, K::Edit, "", 119, 8, 40, 13, kNoStyle, 8},
    ControlTemplate{ids::kNoId, K::RightStatic, "Total Size of Download:", 36, 26, 79, 8},
    ControlTemplate{ids::kTotalSize, K::Edit, "", 119, 24, 40, 13, kNoStyle, 8},
    ControlTemplate{ids::kNoId, K::RightStatic, "Time to Download Portion:", 29, 42, 86, 8},
    ControlTemplate{ids::kPortionTime, K::Edit, "", 119, 40, 40, 13, kNoStyle, 10},
    ControlTemplate{ids::kNoId, K::GroupBox, "", 7, 58, 169, 43},
    ControlTemplate{ids::kNoId, K::RightStatic, "KBytes per Second:", 50, 65, 65, 8},
    ControlTemplate{ids::kRateFigure, K::LeftStatic, "Static", 119, 65, 42, 8, kNoStyle, 0, "KBytes per Second:"},
    ControlTemplate{ids::kNoId, K::RightStatic, "Estimated Time for Download:", 18, 77, 97, 8},
    ControlTemplate{
        ids::kEstimateFigure, K::LeftStatic, "Static", 119, 77, 42, 8, kNoStyle, 0, "Estimated Time for Download:"},
    ControlTemplate{ids::kNoId, K::RightStatic, "Should Finish At:", 59, 89, 56, 8},
    ControlTemplate{ids::kFinishFigure, K::LeftStatic, "Static", 119, 89, 42, 8, kNoStyle, 0, "Should Finish At:"},
    ControlTemplate{ids::kEstimateOk, K::DefaultPushButton, "OK", 52, 106, 36, 14},
    ControlTemplate{ids::kEstimateHelp, K::PushButton, "Help", 98, 106, 36, 14},
};

// The countdown text is empty here, so no extra room is measured for it when the dialog is built:
// what is set later has 175 by 26 units, three lines of 8. It needs its explicit accessible name,
// having neither text nor a static before it. Enter presses Keep Connected.
constexpr std::array kHangupCountdownControls{
    ControlTemplate{ids::kHangupCountdownText, K::CenteredStatic, "", 6, 6, 175, 26, kNoStyle, 0, "Hang-Up Countdown"},
    ControlTemplate{ids::kKeepConnected, K::DefaultPushButton, "Keep Connected", 61, 36, 64, 14},
};

// A dialog is found only if it has a row here; the array's size follows from the rows. The two
// flags are the system menu and the minimize box, which only the main dialog has. Sizes are in
// units of the row's own font, so a change of face or points rescales the whole dialog.
constexpr std::array kTemplates{
    DialogTemplate{ids::kMainDialog, "", 90, 50, 187, 78, "MS Sans Serif", 8, true, true, kMainControls},
    DialogTemplate{ids::kResetDialog, "Reset Timers", 0, 0, 187, 78, "MS Sans Serif", 8, true, false, kResetControls},
    DialogTemplate{ids::kAboutDialog, "", 0, 0, 187, 161, "MS Sans Serif", 8, false, false, kAboutControls},
    DialogTemplate{ids::kFloatDialog, "", 0, 0, 28, 8, "Times New Roman", 72, false, false, kFloatControls},
    DialogTemplate{ids::kEstimateDialog, "Download Estimator", 0, 0, 187, 125, "MS Sans Serif", 8, false, false,
                   kEstimateControls},
    DialogTemplate{ids::kHangupCountdownDialog, "Hang-Up At The Limit", 0, 0, 187, 56, "MS Sans Serif", 8, true, false,
                   kHangupCountdownControls},
};

}  // namespace

// The first match wins, so an id used here hides a page template with the same id. A match points
// into the constant table and stays valid while the program runs.
const DialogTemplate* findDialogTemplate(int id) {
    // The loop must go by reference, since the address of t is returned; a copy would be gone
    // after the return.
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id) return &t;
    }
    // An id unknown here may still be a page of a sheet. The result can be null, which
    // templateOrEmpty turns into an empty template.
    return findPageTemplate(id);
}

}  // namespace lm

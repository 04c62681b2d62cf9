// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/PageTemplates.h"

#include "res/ids/ControlIds.h"

#include <array>

namespace lm {
namespace {

using K = ControlKind;
using C = ControlTemplate;

// Fields of a file name or a command line hold as much as the settings buffers do.
constexpr int kPathLength = 254;
// Stands in the ninth field, as kPathLength does, for the time fields of the entry pages. The
// fields for seconds and call counts leave it out or at 0.
constexpr int kDurationLength = 10;

// Each row gives id, kind, text, x, y, width and height in dialog units, then, where needed, a
// style, a text limit and a name for a control whose own text says too little. kGroupStart on
// kModeManual and again on kCom1 splits the radio buttons into two sets, so that choosing a port
// leaves the operating mode alone. The port buttons are 20 wide and 21 apart (96, 117, 138, 159).
// Rows 175 wide from x 6 end at 181, which leaves a right margin of 6 on the 187-unit page.
constexpr std::array kConfigGeneral{
    C{ids::kModeManual, K::AutoRadioButton, "&Manual Operation Using [START] / [STOP] buttons", 6, 4, 175, 10,
      kGroupStart},
    C{ids::kModeAuto, K::AutoRadioButton, "&AutoDetect Using COM:", 6, 16, 88, 10},
    C{ids::kCom1, K::AutoRadioButton, "&1", 96, 16, 20, 10, kGroupStart, 0, "COM 1"},
    C{ids::kCom2, K::AutoRadioButton, "&2", 117, 16, 20, 10, kNoStyle, 0, "COM 2"},
    C{ids::kCom3, K::AutoRadioButton, "&3", 138, 16, 20, 10, kNoStyle, 0, "COM 3"},
    C{ids::kCom4, K::AutoRadioButton, "&4", 159, 16, 20, 10, kNoStyle, 0, "COM 4"},
    C{ids::kNoId, K::EtchedLine, "", 6, 30, 175, 1},
    C{ids::kCaptureEnable, K::AutoCheckBox, "&Enable Clipboard Capture", 6, 34, 175, 10},
    C{ids::kCaptureWhileTiming, K::AutoCheckBox, "Enable Capture Only &When The Timer Is Running", 6, 46, 175, 10},
    C{ids::kNoId, K::EtchedLine, "", 6, 60, 175, 1},
    C{ids::kCaptureFileLabel, K::LeftStatic, "Clipboard Capture &File Name", 6, 64, 130, 8},
    // A file name keeps its case: on this system another case names another file.
    C{ids::kCaptureFile, K::Edit, "", 6, 75, 135, 13, kNoStyle, kPathLength},
    C{ids::kCaptureBrowse, K::PushButton, "&Browse", 145, 74, 36, 14},
};

// Options that depend on the one above are indented by 12 units and narrowed by the same amount,
// so both kinds end at 180 (6 + 174 and 18 + 162). The last row ends at 91 of the page's 93 units,
// so another row needs a taller page or tighter spacing.
constexpr std::array kConfigStart{
    C{ids::kStartMinimized, K::AutoCheckBox, "&Start Program Minimized As An Icon", 6, 4, 174, 10},
    C{ids::kMinimizedOnlyWithParameter, K::AutoCheckBox, "Only &If A Command Line Parameter Is Passed", 18, 15, 162,
      10},
    C{ids::kStartBlockSeparator, K::EtchedLine, "", 6, 28, 174, 1},
    C{ids::kExitOnCarrierDrop, K::AutoCheckBox, "&Exit Program When Modem Carrier Drops", 6, 32, 174, 10},
    C{ids::kExitOnlyWithParameter, K::AutoCheckBox, "Only If A Command Line &Parameter Is Passed", 18, 43, 162, 10},
    C{ids::kShowSummary, K::AutoCheckBox, "&Display Summary When Program Ends", 18, 54, 162, 10},
    C{ids::kExitBlockSeparator, K::EtchedLine, "", 6, 67, 174, 1},
    C{ids::kMinimizeOnStart, K::AutoCheckBox, "&Minimize Window When [START] is Clicked", 6, 71, 174, 10},
    C{ids::kStartOnLaunch, K::AutoCheckBox, "Clic&k [START] When [LAUNCH] is Clicked", 6, 81, 174, 10},
};

// The two radio buttons form one set although the font button and a check box follow on the second
// one's row. That row is centred on y 22: the 14-unit button starts at 15, the 10-unit boxes at
// 17.
constexpr std::array kConfigDisplay{
    C{ids::kIconWhenMinimized, K::AutoRadioButton, "&Normal Icon Mode When Minimized", 6, 4, 174, 10, kGroupStart},
    C{ids::kFloatWhenMinimized, K::AutoRadioButton, "&Floating Dialog", 6, 17, 68, 10},
    C{ids::kFloatFont, K::PushButton, "Fon&t", 76, 15, 36, 14},
    C{ids::kFloatOnTop, K::AutoCheckBox, "&Always On Top", 118, 17, 62, 10},
    C{ids::kMinimizedBlockSeparator, K::EtchedLine, "", 6, 33, 174, 1},
    C{ids::kMainOnTop, K::AutoCheckBox, "&Display Is Always On Top Of Other Windows", 6, 38, 174, 10},
    C{ids::kSaveWindowPos, K::AutoCheckBox, "&Save Window Position Between Sessions", 6, 51, 174, 10},
    C{ids::kNoId, K::EtchedLine, "", 6, 65, 174, 1},
    C{ids::kAutoResetSession, K::AutoCheckBox, "Automatically &Reset Session Timer", 6, 70, 174, 10},
};

constexpr std::array kConfigLog{
    C{ids::kLogEnable, K::AutoCheckBox, "&Enable Log File Recording", 6, 3, 110, 10},
    C{ids::kEditLog, K::PushButton, "Edit Lo&g", 141, 1, 40, 14},
    C{ids::kLogEnableSeparator, K::EtchedLine, "", 6, 17, 175, 1},
    C{ids::kLogThreeLines, K::AutoRadioButton, "&3-Line Entries", 6, 20, 72, 10, kGroupStart},
    C{ids::kLogTextLine, K::AutoRadioButton, "1-Line (Te&xt Style)", 6, 30, 72, 10},
    C{ids::kLogDataLine, K::AutoRadioButton, "1-Line (D&ata Style)", 6, 40, 72, 10},
    C{ids::kNoId, K::EtchedLine, "", 80, 19, 1, 32},
    C{ids::kLogOneFile, K::AutoRadioButton, "One &Log File", 84, 20, 99, 10, kGroupStart},
    C{ids::kLogPrimeFiles, K::AutoRadioButton, "&Prime and Non-Prime Logs", 84, 30, 99, 10},
    C{ids::kLogEntryFiles, K::AutoRadioButton, "&Individual Connection Logs", 84, 40, 99, 10},
    C{ids::kLogItemsSeparator, K::EtchedLine, "", 6, 53, 175, 1},
    C{ids::kLogItemsLabel, K::LeftStatic, "Items To Log", 6, 58, 52, 8},
    C{ids::kLogDate, K::AutoCheckBox, "S&ystem Date", 6, 68, 52, 10},
    C{ids::kLogTime, K::AutoCheckBox, "System Ti&me", 6, 79, 52, 10},
    C{ids::kLogEntryName, K::AutoCheckBox, "Connection &Name", 60, 57, 72, 10},
    C{ids::kLogSessionTotal, K::AutoCheckBox, "&Session Total", 60, 68, 72, 10},
    C{ids::kLogTotalTime, K::AutoCheckBox, "&Total Time", 60, 79, 72, 10},
    C{ids::kLogPrimeTotal, K::AutoCheckBox, "P&rime Total", 134, 57, 49, 10},
    C{ids::kLogDailyTotal, K::AutoCheckBox, "&Daily Total", 134, 68, 49, 10},
    C{ids::kLogCallCount, K::AutoCheckBox, "Call Co&unt", 134, 79, 49, 10},
};

// Three blocks repeat every 32 units: check boxes at y 3, 35 and 67, file fields at 15, 47 and 79.
// The warning's file field is 130 wide instead of 175 to leave room for the interval and its
// label, which end at the same 181. The Browse and Test buttons repeat their texts, so their ids
// alone tell the blocks apart.
constexpr std::array kConfigSound{
    C{ids::kWarnSoundEnable, K::AutoCheckBox, "&Warning Sound", 6, 3, 90, 10},
    C{ids::kWarnSoundBrowse, K::PushButton, "&Browse", 104, 1, 36, 13},
    C{ids::kWarnSoundTest, K::PushButton, "&Test", 145, 1, 36, 13},
    C{ids::kWarnSoundFile, K::Edit, "", 6, 15, 130, 12, kNoStyle, kPathLength, "Warning Sound File"},
    C{ids::kWarnIntervalLabel, K::RightStatic, "&Mins:", 138, 17, 21, 8},
    C{ids::kWarnInterval, K::Edit, "", 161, 15, 20, 12},
    C{ids::kWarnSoundSeparator, K::EtchedLine, "", 6, 30, 175, 1},
    C{ids::kStartSoundEnable, K::AutoCheckBox, "&Start Sound", 6, 35, 90, 10},
    C{ids::kStartSoundBrowse, K::PushButton, "&Browse", 104, 33, 36, 13},
    C{ids::kStartSoundTest, K::PushButton, "&Test", 145, 33, 36, 13},
    C{ids::kStartSoundFile, K::Edit, "", 6, 47, 175, 12, kNoStyle, kPathLength, "Start Sound File"},
    C{ids::kStartSoundSeparator, K::EtchedLine, "", 6, 62, 175, 1},
    C{ids::kStopSoundEnable, K::AutoCheckBox, "Sto&p Sound", 6, 67, 90, 10},
    C{ids::kStopSoundBrowse, K::PushButton, "&Browse", 104, 65, 36, 13},
    C{ids::kStopSoundTest, K::PushButton, "&Test", 145, 65, 36, 13},
    C{ids::kStopSoundFile, K::Edit, "", 6, 79, 175, 12, kNoStyle, kPathLength, "Stop Sound File"},
};

// The delay row reads as one sentence across three controls: check box, number, unit. The number
// has no label before it, hence its name in the last field; the title field follows its label and
// needs none.
constexpr std::array kEntryGeneral{
    C{ids::kEntryNumber, K::LeftStatic, "Entry Number", 8, 6, 140, 8},
    C{ids::kNoId, K::LeftStatic, "&Title", 8, 21, 28, 8},
    C{ids::kEntryTitle, K::Edit, "", 38, 19, 130, 13},
    C{ids::kNoId, K::EtchedLine, "", 8, 38, 199, 1},
    C{ids::kCarrierDelay, K::AutoCheckBox, "C&arrier Delay for", 8, 47, 72, 10},
    C{ids::kCarrierDelaySecs, K::Edit, "", 82, 45, 30, 13, kNoStyle, 0, "Carrier Delay Seconds"},
    C{ids::kCarrierDelayUnit, K::LeftStatic, "Seconds", 116, 47, 40, 8},
    C{ids::kNoId, K::EtchedLine, "", 8, 64, 199, 1},
    C{ids::kLaunchEnable, K::AutoCheckBox, "&Enable Program Launch", 8, 72, 110, 10},
    C{ids::kLaunchProgram, K::Edit, "", 8, 87, 155, 13, kNoStyle, 0, "Program Command Line"},
    C{ids::kLaunchBrowse, K::PushButton, "&Browse", 167, 86, 40, 14},
};

// Four label and field pairs, 18 units apart from y 31. A label sits 2 units below its field's
// top, which centres its 8 units on the field's 13, and comes just before the field so that its
// access key can lead there.
constexpr std::array kEntryWarning{
    C{ids::kWarnEnable, K::AutoCheckBox, "&Enable Warning Notification", 44, 8, 116, 10, kTextLeft},
    C{ids::kWarnTotalLabel, K::RightStatic, "&Total Time Warning Value:", 10, 33, 110, 8},
    C{ids::kWarnTotal, K::Edit, "", 124, 31, 50, 13, kNoStyle, kDurationLength},
    C{ids::kWarnPrimeLabel, K::RightStatic, "&Prime Time Warning Value:", 10, 51, 110, 8},
    C{ids::kWarnPrime, K::Edit, "", 124, 49, 50, 13, kNoStyle, kDurationLength},
    C{ids::kWarnTodayLabel, K::RightStatic, "Da&ily Time Warning Value:", 10, 69, 110, 8},
    C{ids::kWarnToday, K::Edit, "", 124, 67, 50, 13, kNoStyle, kDurationLength},
    C{ids::kWarnSessionLabel, K::RightStatic, "&Session Warning Value:", 10, 87, 110, 8},
    C{ids::kWarnSession, K::Edit, "", 124, 85, 50, 13, kNoStyle, kDurationLength},
};

// One row per weekday: the day's box, its start field and its end field, 13 units apart.
constexpr int kPrimeRowTop = 15;
// One unit more than a field's height of 12, so rows do not touch. The seventh row starts at 15 +
// 13 * 6 = 93 and ends at 105, inside the page's 114.
constexpr int kPrimeRowStep = 13;

// Day 0 is Sunday and 6 is Saturday, the order the id arrays must share. The box is 10 high
// against the fields' 12, so it starts one unit lower: for day 3 the fields begin at 15 + 39 = 54
// and the box at 55. The full name is needed because the letters S and T each stand for two days.
constexpr C dayBox(int day, const char* letter, const char* name) {
    return C{ids::kPrimeDayBoxes[day],
             K::AutoCheckBox,
             letter,
             8,
             kPrimeRowTop + kPrimeRowStep * day + 1,
             22,
             10,
             kNoStyle,
             0,
             name};
}
// Lines up with the "Start Time" heading, also at x 34 and 50 wide. The text is empty, so the name
// alone says which day the field belongs to.
constexpr C startField(int day, const char* name) {
    return C{ids::kPrimeStarts[day], K::Edit, "", 34, kPrimeRowTop + kPrimeRowStep * day, 50, 12, kNoStyle,
             kDurationLength,        name};
}
// Six units right of the start field, which ends at 84, and under the "End Time" heading at x 90.
constexpr C endField(int day, const char* name) {
    return C{ids::kPrimeEnds[day], K::Edit, "", 90, kPrimeRowTop + kPrimeRowStep * day, 50, 12, kNoStyle,
             kDurationLength,      name};
}

// Listed row by row, so a day's box, start and end follow one another. In the right-hand column
// the label is listed first although it is drawn to the right of its box (x 162 against 148);
// swapping the two rows would part the box from its name.
constexpr std::array kEntryPrime{
    C{ids::kDayHeading, K::LeftStatic, "Day", 8, 5, 22, 8},
    C{ids::kStartTimeHeading, K::LeftStatic, "Start Time", 34, 5, 50, 8},
    C{ids::kEndTimeHeading, K::LeftStatic, "End Time", 90, 5, 50, 8},
    dayBox(0, "&S", "Sunday"),
    startField(0, "Sunday Start Time"),
    endField(0, "Sunday End Time"),
    dayBox(1, "&M", "Monday"),
    startField(1, "Monday Start Time"),
    endField(1, "Monday End Time"),
    dayBox(2, "&T", "Tuesday"),
    startField(2, "Tuesday Start Time"),
    endField(2, "Tuesday End Time"),
    dayBox(3, "&W", "Wednesday"),
    startField(3, "Wednesday Start Time"),
    endField(3, "Wednesday End Time"),
    dayBox(4, "&T", "Thursday"),
    startField(4, "Thursday Start Time"),
    endField(4, "Thursday End Time"),
    dayBox(5, "&F", "Friday"),
    startField(5, "Friday Start Time"),
    endField(5, "Friday End Time"),
    dayBox(6, "&S", "Saturday"),
    startField(6, "Saturday Start Time"),
    endField(6, "Saturday End Time"),
    // Each text-less box is named by the label before it.
    C{ids::kNoId, K::LeftStatic, "&Enable Prime Time Monitoring", 162, 15, 48, 16},
    C{ids::kPrimeEnable, K::AutoCheckBox, "", 148, 17, 12, 10},
    C{ids::kAllDaysSameLabel, K::LeftStatic, "&All Days Have The Same Times", 162, 41, 48, 24},
    C{ids::kAllDaysSame, K::AutoCheckBox, "", 148, 43, 12, 10},
};

// One kGroupStart makes the four choices a single set, 16 units apart. The texts and the field to
// their right share the centre line x 160: 112 + 96 / 2 and 135 + 50 / 2.
constexpr std::array kEntryResets{
    C{ids::kNoResetRadio, K::AutoRadioButton, "&No Resets Enabled", 16, 14, 90, 10, kGroupStart},
    C{ids::kDailyResetRadio, K::AutoRadioButton, "Reset Dail&y", 16, 30, 90, 10},
    C{ids::kWeeklyResetRadio, K::AutoRadioButton, "Reset &Weekly", 16, 46, 90, 10},
    C{ids::kMonthlyResetRadio, K::AutoRadioButton, "Reset &Monthly", 16, 62, 90, 10},
    C{ids::kResetTextAbove, K::CenteredStatic, "R&eset On The", 112, 28, 96, 8},
    C{ids::kResetText, K::Edit, "", 135, 40, 50, 13, kNoStyle, kDurationLength},
    C{ids::kResetTextBelow, K::CenteredStatic, "Static", 112, 57, 96, 8, kNoStyle, 0, "Reset Unit"},
};

// Two columns of fields, each inset 6 units in its group box (84 in 78, 151 in 145), in five rows
// 15 units apart. A row's label comes before its current value and serves that field; the reset
// value comes second, so it carries a name of its own.
constexpr std::array kEntryValues{
    C{ids::kNoId, K::GroupBox, "Current Value", 78, 2, 62, 86},
    C{ids::kNoId, K::GroupBox, "Reset Value", 145, 2, 62, 86},
    C{ids::kNoId, K::RightStatic, "&Total Time:", 6, 17, 68, 8},
    C{ids::kTotalTimeValue, K::Edit, "", 84, 15, 50, 12, kNoStyle, kDurationLength},
    C{ids::kTotalTimeReset, K::Edit, "", 151, 15, 50, 12, kNoStyle, kDurationLength, "Total Time: Reset Value"},
    C{ids::kPrimeValueLabel, K::RightStatic, "Total &Prime:", 6, 32, 68, 8},
    C{ids::kPrimeValue, K::Edit, "", 84, 30, 50, 12, kNoStyle, kDurationLength},
    C{ids::kPrimeValueReset, K::Edit, "", 151, 30, 50, 12, kNoStyle, kDurationLength, "Total Prime: Reset Value"},
    C{ids::kNoId, K::RightStatic, "Toda&y Total:", 6, 47, 68, 8},
    C{ids::kTodayValue, K::Edit, "", 84, 45, 50, 12, kNoStyle, kDurationLength},
    C{ids::kTodayValueReset, K::Edit, "", 151, 45, 50, 12, kNoStyle, kDurationLength, "Today Total: Reset Value"},
    C{ids::kNoId, K::RightStatic, "&Session Time:", 6, 62, 68, 8},
    C{ids::kSessionValue, K::Edit, "", 84, 60, 50, 12, kNoStyle, kDurationLength},
    C{ids::kSessionValueReset, K::Edit, "", 151, 60, 50, 12, kNoStyle, kDurationLength, "Session Time: Reset Value"},
    C{ids::kNoId, K::RightStatic, "Total C&alls:", 6, 77, 68, 8},
    C{ids::kCallsValue, K::Edit, "", 84, 75, 50, 12},
    C{ids::kCallsValueReset, K::Edit, "", 151, 75, 50, 12, kNoStyle, 0, "Total Calls: Reset Value"},
    C{ids::kNoId, K::LeftStatic, "&Round-Up Time in Seconds", 40, 97, 100, 8},
    C{ids::kRoundupSecs, K::Edit, "", 145, 95, 40, 12},
};

constexpr const char* kFace = "MS Sans Serif";

// A page is found only if it is listed here, and by its id: the caption "General" occurs twice.
// The configuration pages are 93 units high and the entry pages 114, so a control moved from one
// sheet to the other may not fit.
constexpr std::array kPages{
    DialogTemplate{ids::kConfigGeneralPage, "General", 0, 0, 187, 93, kFace, 8, false, false, kConfigGeneral},
    DialogTemplate{ids::kConfigStartPage, "Start", 0, 0, 186, 93, kFace, 8, false, false, kConfigStart},
    DialogTemplate{ids::kConfigDisplayPage, "Display", 0, 0, 186, 93, kFace, 8, false, false, kConfigDisplay},
    DialogTemplate{ids::kConfigLogPage, "Log", 0, 0, 187, 93, kFace, 8, false, false, kConfigLog},
    DialogTemplate{ids::kConfigSoundPage, "Sound", 0, 0, 187, 93, kFace, 8, false, false, kConfigSound},
    DialogTemplate{ids::kEntryGeneralPage, "General", 0, 0, 215, 114, kFace, 8, false, false, kEntryGeneral},
    DialogTemplate{ids::kEntryWarningPage, "Warning", 0, 0, 215, 114, kFace, 8, false, false, kEntryWarning},
    DialogTemplate{ids::kEntryPrimePage, "Prime", 0, 0, 215, 114, kFace, 8, false, false, kEntryPrime},
    DialogTemplate{ids::kEntryResetsPage, "Resets", 0, 0, 215, 114, kFace, 8, false, false, kEntryResets},
    DialogTemplate{ids::kEntryValuesPage, "Values", 0, 0, 215, 114, kFace, 8, false, false, kEntryValues},
};

}  // namespace

// The result points into kPages, which lasts as long as the program, so a caller may keep the
// pointer and must not delete it.
const DialogTemplate* findPageTemplate(int id) {
    // By reference: the address of a copy would dangle after the return.
    for (const DialogTemplate& page : kPages) {
        // The first match wins, so a second page with the same id would never be found.
        if (page.id == id) return &page;
    }
    return nullptr;
}

}  // namespace lm

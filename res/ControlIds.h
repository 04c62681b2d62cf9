#pragma once

// Dialog, control, icon, bitmap and string ids. They are part of the behaviour: tests and the
// help page refer to them, and each dialog template names its controls by them.
namespace lm::ids {

inline constexpr int kNoId = -1;

// Dialog templates.
inline constexpr int kMainDialog = 1002;
inline constexpr int kResetDialog = 127;
inline constexpr int kAboutDialog = 1004;
inline constexpr int kFloatDialog = 1013;
inline constexpr int kEstimateDialog = 1014;
// Pages of the configuration sheet.
inline constexpr int kConfigGeneralPage = 1103;
inline constexpr int kConfigStartPage = 1104;
inline constexpr int kConfigDisplayPage = 1105;
inline constexpr int kConfigLogPage = 1106;
inline constexpr int kConfigSoundPage = 1107;
// Pages of the connection sheet.
inline constexpr int kEntryGeneralPage = 1152;
inline constexpr int kEntryWarningPage = 1153;
inline constexpr int kEntryPrimePage = 1154;
inline constexpr int kEntryResetsPage = 1155;
inline constexpr int kEntryValuesPage = 1156;

// Standard dialog commands.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
// The property sheets' Help button, and the button they show as Delete.
inline constexpr int kSheetHelp = 57669;
inline constexpr int kSheetDelete = 59904;

// Main window (template 1002).
inline constexpr int kEntryList = 1101;
inline constexpr int kEdit = 1044;
inline constexpr int kLaunch = 1018;
inline constexpr int kLeftBox = 1080;
inline constexpr int kLeftFigure = 1035;
inline constexpr int kRightBox = 1064;
inline constexpr int kRightFigure = 1036;
inline constexpr int kResets = 1038;
inline constexpr int kHelp = 1093;
inline constexpr int kAbout = 1042;
inline constexpr int kConfigure = 1039;
inline constexpr int kStart = 1040;
inline constexpr int kExit = 1041;
inline constexpr int kCarrierLabel = 1081;
inline constexpr int kDle = 1083;
inline constexpr int kPrimeLabel = 1182;
inline constexpr int kCallCount = 1208;

// Reset Timers (template 127).
inline constexpr int kResetSession = 1037;
inline constexpr int kResetToday = 1019;
inline constexpr int kResetTotal = 1024;
inline constexpr int kResetPrime = 1029;
inline constexpr int kResetCalls = 1032;

// Floating display (template 1013).
inline constexpr int kFloatFigure = 1082;

// Download Estimator (template 1014).
inline constexpr int kPortionSize = 1084;
inline constexpr int kTotalSize = 1036;
inline constexpr int kPortionTime = 1085;
inline constexpr int kRateFigure = 1086;
inline constexpr int kEstimateFigure = 1087;
inline constexpr int kFinishFigure = 1088;
inline constexpr int kEstimateOk = 1041;
inline constexpr int kEstimateHelp = 1089;

// Icons: telephone and stopwatch on white (application), blue, red, green and yellow.
inline constexpr int kAppIcon = 2;
inline constexpr int kIconNoPrime = 1012;
inline constexpr int kIconOffPrime = 1001;
inline constexpr int kIconInPrime = 1009;
inline constexpr int kIconWarning = 1011;

// Strings.
inline constexpr int kTitleString = 1;

}  // namespace lm::ids

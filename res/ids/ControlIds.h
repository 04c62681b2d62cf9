// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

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
inline constexpr int kEstimateDownload = 1083;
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

// Configuration page General (template 1103).
inline constexpr int kModeManual = 1134;
inline constexpr int kModeAuto = 1135;
inline constexpr int kCom1 = 1136;
inline constexpr int kCom2 = 1137;
inline constexpr int kCom3 = 1138;
inline constexpr int kCom4 = 1139;
inline constexpr int kCaptureEnable = 1096;
inline constexpr int kCaptureWhileTiming = 1192;
inline constexpr int kCaptureFileLabel = 1197;
inline constexpr int kCaptureBrowse = 1190;
inline constexpr int kCaptureFile = 1191;
// The carrier source, in a row below the General page's template (ids no template uses).
inline constexpr int kCarrierSourceLabel = 1301;
inline constexpr int kCarrierFromDevice = 1302;
inline constexpr int kCarrierFromUart = 1303;
inline constexpr int kComDeviceLabel = 1304;
inline constexpr int kComDevice = 1305;
inline constexpr int kCarrierStatus = 1306;
inline constexpr int kCarrierFromLink = 1307;
inline constexpr int kLinkInterfaceLabel = 1308;
inline constexpr int kLinkInterface = 1309;

// Configuration page Start (template 1104).
inline constexpr int kStartMinimized = 1140;
inline constexpr int kMinimizedOnlyWithParameter = 1141;
inline constexpr int kStartBlockSeparator = 1142;
inline constexpr int kExitOnCarrierDrop = 1143;
inline constexpr int kExitOnlyWithParameter = 1144;
inline constexpr int kExitBlockSeparator = 1145;
inline constexpr int kShowSummary = 1146;
inline constexpr int kMinimizeOnStart = 1181;
inline constexpr int kStartOnLaunch = 1095;

// Configuration page Display (template 1105).
inline constexpr int kIconWhenMinimized = 1125;
inline constexpr int kFloatWhenMinimized = 1126;
inline constexpr int kFloatFont = 1127;
inline constexpr int kFloatOnTop = 1094;
inline constexpr int kMainOnTop = 1128;
inline constexpr int kSaveWindowPos = 1129;
inline constexpr int kAutoResetSession = 1130;
inline constexpr int kMinimizedBlockSeparator = 1131;
// The desktop options, in rows below the Display page's template (ids no template uses).
inline constexpr int kTrayIconLabel = 1321;
inline constexpr int kTrayIconNone = 1322;
inline constexpr int kTrayIconShown = 1323;
inline constexpr int kTrayIconMinimize = 1324;
inline constexpr int kDesktopNotifications = 1325;
inline constexpr int kStartAtLogin = 1326;

// Configuration page Log (template 1106).
inline constexpr int kLogEnable = 1147;
inline constexpr int kEditLog = 1188;
inline constexpr int kLogThreeLines = 1149;
inline constexpr int kLogTextLine = 1148;
inline constexpr int kLogDataLine = 1058;
inline constexpr int kLogOneFile = 1100;
inline constexpr int kLogPrimeFiles = 1022;
inline constexpr int kLogEntryFiles = 1027;
inline constexpr int kLogItemsLabel = 1187;
inline constexpr int kLogDate = 1097;
inline constexpr int kLogTime = 1020;
inline constexpr int kLogEntryName = 1025;
inline constexpr int kLogSessionTotal = 1030;
inline constexpr int kLogTotalTime = 1033;
inline constexpr int kLogPrimeTotal = 1185;
inline constexpr int kLogDailyTotal = 1186;
inline constexpr int kLogCallCount = 1094;
inline constexpr int kLogEnableSeparator = 1175;
inline constexpr int kLogItemsSeparator = 1176;
// The item boxes in the order of their bits in LogOpt.
inline constexpr std::array<int, 8> kLogItems{
    kLogDate, kLogTime, kLogEntryName, kLogSessionTotal, kLogTotalTime, kLogPrimeTotal, kLogDailyTotal, kLogCallCount};

// Configuration page Sound (template 1107).
inline constexpr int kWarnSoundEnable = 1098;
inline constexpr int kWarnSoundBrowse = 1115;
inline constexpr int kWarnSoundTest = 1110;
inline constexpr int kWarnSoundFile = 1116;
inline constexpr int kWarnIntervalLabel = 1151;
inline constexpr int kWarnInterval = 1150;
inline constexpr int kWarnSoundSeparator = 1117;
inline constexpr int kStartSoundEnable = 1021;
inline constexpr int kStartSoundBrowse = 1119;
inline constexpr int kStartSoundTest = 1111;
inline constexpr int kStartSoundFile = 1120;
inline constexpr int kStartSoundSeparator = 1121;
inline constexpr int kStopSoundEnable = 1026;
inline constexpr int kStopSoundBrowse = 1123;
inline constexpr int kStopSoundTest = 1112;
inline constexpr int kStopSoundFile = 1124;

// Connection page General (template 1152).
inline constexpr int kEntryNumber = 1045;
inline constexpr int kEntryTitle = 1204;
inline constexpr int kCarrierDelay = 1207;
inline constexpr int kCarrierDelaySecs = 1203;
inline constexpr int kCarrierDelayUnit = 1202;
inline constexpr int kLaunchEnable = 1018;
inline constexpr int kLaunchProgram = 1047;
inline constexpr int kLaunchBrowse = 1090;

// Connection page Warning (template 1153).
inline constexpr int kWarnEnable = 1017;
inline constexpr int kWarnTotalLabel = 1067;
inline constexpr int kWarnTotal = 1052;
inline constexpr int kWarnPrimeLabel = 1068;
inline constexpr int kWarnPrime = 1069;
inline constexpr int kWarnTodayLabel = 1200;
inline constexpr int kWarnToday = 1201;
inline constexpr int kWarnSessionLabel = 1184;
inline constexpr int kWarnSession = 1183;

// Rows of our own below the Warning page's controls: the limits beyond the warning.
inline constexpr int kWarnPercentsLabel = 1330;
inline constexpr int kWarnPercents = 1331;
inline constexpr int kWarnPercentsUnit = 1332;
inline constexpr int kHangupLabel = 1333;
inline constexpr int kHangupNever = 1334;  // the first of three: never, at the total limit, at any limit
inline constexpr int kHangupAtTotal = 1335;
inline constexpr int kHangupAtAny = 1336;
inline constexpr int kUnitWarnLabel = 1337;
inline constexpr int kUnitWarnSecs = 1338;
inline constexpr int kUnitWarnUnit = 1339;
// Below the General page's: the command that ends the link.
inline constexpr int kHangupProgramLabel = 1340;
inline constexpr int kHangupProgram = 1341;
// The countdown to the hang-up at the limit.
inline constexpr int kHangupCountdownDialog = 1342;
inline constexpr int kHangupCountdownText = 1343;
inline constexpr int kKeepConnected = 1344;

// Connection page Prime (template 1154); the day arrays run from Sunday (0) to Saturday (6).
inline constexpr int kDayHeading = 1177;
inline constexpr int kStartTimeHeading = 1178;
inline constexpr int kEndTimeHeading = 1179;
inline constexpr std::array<int, 7> kPrimeDayBoxes{1028, 1031, 1034, 1076, 1077, 1078, 1079};
inline constexpr std::array<int, 7> kPrimeStarts{1055, 1057, 1174, 1160, 1162, 1164, 1166};
inline constexpr std::array<int, 7> kPrimeEnds{1167, 1168, 1169, 1170, 1171, 1172, 1173};
inline constexpr int kPrimeEnable = 1023;
inline constexpr int kAllDaysSame = 1099;
inline constexpr int kAllDaysSameLabel = 1180;

// Connection page Resets (template 1155).
inline constexpr int kNoResetRadio = 1070;
inline constexpr int kDailyResetRadio = 1071;
inline constexpr int kWeeklyResetRadio = 1072;
inline constexpr int kMonthlyResetRadio = 1073;
inline constexpr int kResetTextAbove = 1157;
inline constexpr int kResetText = 1075;
inline constexpr int kResetTextBelow = 1158;

// Connection page Values (template 1156): current values and their reset values.
inline constexpr int kTotalTimeValue = 1036;
inline constexpr int kTotalTimeReset = 1198;
inline constexpr int kPrimeValueLabel = 1063;
inline constexpr int kPrimeValue = 1060;
inline constexpr int kPrimeValueReset = 1199;
inline constexpr int kTodayValue = 1189;
inline constexpr int kTodayValueReset = 1205;
inline constexpr int kSessionValue = 1054;
inline constexpr int kSessionValueReset = 1206;
inline constexpr int kCallsValue = 1046;
inline constexpr int kCallsValueReset = 1053;
inline constexpr int kRoundupSecs = 1056;

// Icons: telephone and stopwatch on white (application), blue, red, green and yellow.
inline constexpr int kAppIcon = 2;
inline constexpr int kIconNoPrime = 1012;
inline constexpr int kIconOffPrime = 1001;
inline constexpr int kIconInPrime = 1009;
inline constexpr int kIconWarning = 1011;

// Lamp bitmaps: on (green), off (red), not used (grey).
inline constexpr int kLampOn = 1006;
inline constexpr int kLampOff = 1007;
inline constexpr int kLampUnused = 1010;

// Strings.
inline constexpr int kTitleString = 1;

}  // namespace lm::ids

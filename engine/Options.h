#pragma once

#include <cstdint>
#include <string>

namespace lm {

// Font of the floating display; every other attribute of the font is zero.
struct FdFont {
    std::uint8_t fdItalic = 0;
    std::int16_t fdWeight = 700;
    std::int16_t fdWidth = 0;
    std::int16_t fdHeight = 24;
    std::string fdFace = "MS SANS SERIF";

    bool operator==(const FdFont&) const = default;
};

// The program options, one field per key of section GENERAL, in the order of the keys.
struct Options {
    std::int16_t port = 1;
    std::int16_t mode = 1;  // 0 automatic carrier detection, otherwise manual
    std::int16_t reset = 1;
    std::int16_t minimized = 1;
    std::int16_t cdExit = 1;
    std::int16_t cmdLineMin = 1;
    std::int16_t cmdLineExit = 1;
    std::int16_t showSummary = 1;
    std::int16_t iconMode = 1;
    std::int16_t saveWinPos = 1;
    std::int16_t fdOnTop = 1;
    std::int16_t stayOnTop = 1;
    std::int16_t logFile = 1;
    std::int16_t floatIcon = 0;
    std::int16_t logRecFmt = 0;
    std::int16_t warnInt = 1;
    std::int16_t minOnStart = 0;
    std::int16_t allDaysSame = 1;
    std::int16_t logMode = 0;
    std::uint16_t logOpt = 127;
    std::int16_t displayMode = 1;
    std::int16_t sessMode = 0;
    std::int16_t fdTitle = 1;
    std::int16_t startOnLaunch = 1;
    std::string wavFile;
    std::int16_t enabWarnSnd = 0;
    std::string startSound;
    std::int16_t enabStrtSnd = 0;
    std::string endSound;
    std::int16_t enabStopSnd = 0;
    std::int16_t grabber = 0;
    std::int16_t grabCarrier = 1;
    std::string grabName;
    std::int16_t carrierMode = 1;
    // 0 no tray icon; 1 a tray icon where the desktop has a tray; 2 also minimising to it.
    std::int16_t trayIcon = 1;
    std::int16_t notify = 1;  // desktop notifications of warnings, session ends and failures
    // The network interface whose link is the carrier in carrier mode 2 (ppp0, wwan0, usb0 ...).
    std::string linkInterface;
    FdFont fdFont;

    bool automatic() const { return mode == 0; }
    bool operator==(const Options&) const = default;
};

}  // namespace lm

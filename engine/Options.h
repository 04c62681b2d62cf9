// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lm {

// Font of the floating display; every other attribute of the font is zero.
struct FontDescription {
    std::uint8_t italic = 0;
    std::int16_t weight = 700;
    std::int16_t width = 0;
    std::int16_t height = 24;
    std::string face = "MS SANS SERIF";

    bool operator==(const FontDescription&) const = default;
};

// The program options, one field per key of section GENERAL, in the order of the keys, and
// the one option that the desktop keeps.
struct Options {
    std::int16_t port = 1;
    std::int16_t mode = 1;  // 0 automatic carrier detection, otherwise manual
    std::int16_t resetSessionOnStart = 1;
    std::int16_t startMinimized = 1;
    std::int16_t exitOnCarrierDrop = 1;
    std::int16_t minimizeOnlyForCommandLine = 1;
    std::int16_t exitOnlyForCommandLine = 1;
    std::int16_t showSummary = 1;
    std::int16_t iconMode = 1;
    std::int16_t saveWindowPosition = 1;
    std::int16_t floatOnTop = 1;
    std::int16_t stayOnTop = 1;
    std::int16_t logSessions = 1;
    std::int16_t floatWhenMinimized = 0;
    std::int16_t logLayout = 0;
    std::int16_t warnInterval = 1;
    std::int16_t minimizeOnStart = 0;
    std::int16_t allDaysSame = 1;
    std::int16_t logMode = 0;
    std::uint16_t logItems = 127;
    std::int16_t displayMode = 1;
    std::int16_t sessionMode = 0;
    std::int16_t floatCaptionBar = 1;
    std::int16_t startOnLaunch = 1;
    std::string warnSound;
    std::int16_t warnSoundOn = 0;
    std::string startSound;
    std::int16_t startSoundOn = 0;
    std::string endSound;
    std::int16_t endSoundOn = 0;
    std::int16_t captureClipboard = 0;
    std::int16_t captureOnlyWithCarrier = 1;
    std::string captureFile;
    std::int16_t carrierMode = 1;
    // 0 no tray icon; 1 a tray icon where the desktop has a tray; 2 also minimising to it.
    std::int16_t trayIcon = 1;
    std::int16_t notify = 1;  // desktop notifications of warnings, session ends and failures
    // The network interface whose link is the carrier in carrier mode 2 (ppp0, wwan0, usb0 ...).
    std::string linkInterface;
    // The device file of each COM port for carrier mode 0 (a USB modem, say); empty for the
    // system's own device of the port.
    std::string com1Device;
    std::string com2Device;
    std::string com3Device;
    std::string com4Device;
    FontDescription floatFont;
    // No key of the file: whether the autostart file starts the program at login, as the
    // configuration sheet found it, and after OK as the user chose it.
    std::int16_t startAtLogin = 0;

    bool automatic() const { return mode == 0; }
    bool operator==(const Options&) const = default;
};

// The value of trayIcon that also minimises the window to the tray.
inline constexpr std::int16_t kTrayIconAndMinimize = 2;

// The device fields of COM1 to COM4, by port index.
inline constexpr std::array<std::string Options::*, 4> kComDeviceFields{
    &Options::com1Device, &Options::com2Device, &Options::com3Device, &Options::com4Device};

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

namespace lm {

// The program's icons: a telephone with its cord and a stopwatch, told apart by the background.
enum class ProgramIconId : int {
    Application = 2,         // white: the program itself (About box, window icon)
    OutsidePrime = 1001,     // red: prime schedule on, outside prime time
    InsidePrime = 1009,      // green: prime schedule on, inside prime time
    WarningReached = 1011,   // yellow: a warning limit is reached
    NoPrimeSchedule = 1012,  // blue: the entry has no prime schedule
};

// The 10 × 10 lamps beside "Carrier Detect" and "Prime Time".
enum class LampBitmapId : int {
    On = 1006,      // green disc: carrier present, inside prime time
    Off = 1007,     // red disc: carrier absent, outside prime time
    Unused = 1010,  // grey ring: manual mode, no prime schedule
};

// The sizes of the icon files an install puts into the desktop's icon theme.
inline constexpr std::array<int, 7> kProgramIconSizes{16, 24, 32, 48, 64, 128, 256};
// The sizes an icon offers a window and the tray. Under X, Qt draws every size offered when it
// makes the native window, before the first frame; the desktop's larger sizes come from the
// installed theme icons.
inline constexpr std::array<int, 5> kOfferedIconSizes{16, 24, 32, 48, 64};
inline constexpr int kLampSize = 10;

// The icon, offering the sizes of kOfferedIconSizes (and drawing any other asked for); each
// size is drawn the first time it is asked for and kept. A null icon for an unknown id.
QIcon programIcon(int iconId);
// How many renderings of the icons are kept: one per icon and size asked for so far.
qsizetype programIconRenderingsKept();
// One rendering of an icon, size × size pixels; a null image for an unknown id.
QImage programIconImage(int iconId, int size);
// An icon's background; invalid for an unknown id.
QColor programIconBackground(int iconId);

// A lamp of kLampSize × kLampSize device-independent pixels drawn for the given device pixel
// ratio, transparent outside the lamp; a null pixmap for an unknown id.
QPixmap lampPixmap(int bitmapId, qreal devicePixelRatio = 1.0);

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/art/Artwork.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Checks the drawn program icons and the lamps by sampling single pixels and sorting them into
// rough hues, so small shifts of shade do not matter. hasHue does the sorting, and kIcons pairs
// the icon ids with the backgrounds expected of them. The icon tests look at the plain images and
// at the QIcon built over them: the sizes it offers, the drawings it keeps and its disabled look.
// The count of kept drawings outlives a single icon, so it is compared with a value read
// beforehand. The lamp tests sample discs and ring at several pixel ratios.
enum class Hue { White, Blue, Red, Green, Yellow };

// White is an absolute test, the other hues compare channels. Yellow needs red and green both to
// lead blue and to lie within 60 of each other: (200, 180, 40) is Yellow, and not Red, because 200
// does not exceed 180 + 80. Alpha is not looked at, so callers that care about it check it
// themselves.
bool hasHue(const QColor& c, Hue hue) {
    constexpr int kClear = 80;  // how far the leading channels stand above the others
    const int r = c.red();
    const int g = c.green();
    const int b = c.blue();
    switch (hue) {
    case Hue::White: return r > 240 && g > 240 && b > 240;
    case Hue::Blue: return b > r + kClear && b > g + kClear;
    case Hue::Red: return r > g + kClear && r > b + kClear;
    case Hue::Green: return g > r + kClear && g > b + kClear;
    case Hue::Yellow: return r > b + kClear && g > b + kClear && std::abs(r - g) < 60;
    }
    // Every enumerator returns above; this covers a value cast from outside them, since running
    // off the end of the function would be undefined.
    return false;
}

// Each id has a hue of its own, so two icons with swapped backgrounds fail.
constexpr struct {
    ProgramIconId id;
    Hue background;
} kIcons[] = {
    {ProgramIconId::Application, Hue::White},     {ProgramIconId::NoPrimeSchedule, Hue::Blue},
    {ProgramIconId::OutsidePrime, Hue::Red},      {ProgramIconId::InsidePrime, Hue::Green},
    {ProgramIconId::WarningReached, Hue::Yellow},
};

TEST(ProgramIcon, EverySizeIsOpaqueWithItsBackgroundAndDrawsThePicture) {
    for (const auto& icon : kIcons) {
        const int id = static_cast<int>(icon.id);
        for (const int size : kProgramIconSizes) {
            const QImage image = programIconImage(id, size);
            // The sample points below are computed from size, so a wrong image size ends the test
            // here.
            ASSERT_EQ(image.size(), QSize(size, size)) << id;
            // An empty corner, away from the frame, the telephone and the stopwatch.
            const int corner = size * 3 / 32;
            // The sample points are given on a 32-unit grid and truncated to whole pixels: size 32
            // samples pixel 3, size 16 pixel 1.
            EXPECT_TRUE(hasHue(image.pixelColor(corner, corner), icon.background)) << id << " at " << size;
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 255) << id << " at " << size;
            // The telephone's body, low on the left, and the stopwatch's white face, up on the right.
            const QColor body = image.pixelColor(size * 8 / 32, size * 28 / 32);
            // value() is the largest of the three channels, so this asks for a dark pixel whatever
            // its tint.
            EXPECT_LT(body.value(), 80) << id << " at " << size;
            const QColor face = image.pixelColor(size * 18 / 32, size * 9 / 32);
            EXPECT_TRUE(hasHue(face, Hue::White)) << id << " at " << size;
        }
    }
}

TEST(ProgramIcon, IconsDifferOnlyByBackground) {
    const QImage application = programIconImage(static_cast<int>(ProgramIconId::Application), 32);
    for (const auto& icon : kIcons) {
        const QImage image = programIconImage(static_cast<int>(icon.id), 32);
        // At size 32 the points (8, 28) and (3, 3) are the telephone body and the empty corner
        // that the test above samples.
        EXPECT_EQ(image.pixelColor(8, 28), application.pixelColor(8, 28)) << static_cast<int>(icon.id);
        // The application icon is the reference itself and would only be compared with its own
        // corner.
        if (icon.id != ProgramIconId::Application) {
            EXPECT_NE(image.pixelColor(3, 3), application.pixelColor(3, 3)) << static_cast<int>(icon.id);
        }
    }
}

TEST(ProgramIcon, IconOffersTheWindowSizesAndPicksTheSharpOneForHighDensity) {
    const QIcon icon = programIcon(static_cast<int>(ProgramIconId::WarningReached));
    ASSERT_FALSE(icon.isNull());
    // Under X each size offered is drawn before the first frame: none of the theme's large ones.
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    // List equality includes the order, so the sizes must come in ascending order too.
    EXPECT_EQ(icon.availableSizes(), expected);
    // A larger size is still drawn when asked for.
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));

    // 32 logical pixels at ratio 2.0 need 64 real ones, a size that is on the list above.
    const QPixmap doubled = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(doubled.size(), QSize(64, 64));
    EXPECT_DOUBLE_EQ(doubled.devicePixelRatio(), 2.0);
}

TEST(ProgramIcon, SizesAreDrawnWhenAskedForAndKeptForEveryLaterIcon) {
    const int id = static_cast<int>(ProgramIconId::OutsidePrime);
    // Earlier tests in the process may have left drawings behind, so only the growth from here is
    // checked. No other test here asks an icon for 20 pixels, which makes that drawing new.
    const qsizetype before = programIconRenderingsKept();
    const QIcon icon = programIcon(id);
    EXPECT_EQ(programIconRenderingsKept(), before) << "making the icon draws nothing";

    // A size off the list is drawn at that size, not scaled from another.
    const QPixmap odd = icon.pixmap(QSize(20, 20));
    // Images of different formats compare unequal even when they look the same, so the pixmap's
    // image is first brought to the format expected of programIconImage.
    EXPECT_EQ(odd.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), programIconImage(id, 20));
    EXPECT_EQ(programIconRenderingsKept(), before + 1);

    // The icon made again, as each change of the minimised icon does, reuses the drawing.
    const QPixmap again = programIcon(id).pixmap(QSize(20, 20));
    // Equal cache keys mean the same pixmap data, not just a second drawing that looks alike.
    EXPECT_EQ(again.cacheKey(), odd.cacheKey());
    EXPECT_EQ(programIconRenderingsKept(), before + 1);

    // Another icon at the same size is a drawing of its own.
    programIcon(static_cast<int>(ProgramIconId::InsidePrime)).pixmap(QSize(20, 20));
    EXPECT_EQ(programIconRenderingsKept(), before + 2);
}

TEST(ProgramIcon, DisabledLookIsDrawnFromTheIconAtItsSize) {
    const QIcon icon = programIcon(static_cast<int>(ProgramIconId::InsidePrime));
    const QImage normal = icon.pixmap(QSize(32, 32)).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    ASSERT_EQ(disabled.size(), QSize(32, 32));
    // The green corner loses its colour.
    const QColor corner = disabled.pixelColor(3, 3);
    // The normal look is checked as well; without green there, the disabled check below would
    // prove nothing.
    EXPECT_TRUE(hasHue(normal.pixelColor(3, 3), Hue::Green));
    EXPECT_FALSE(hasHue(corner, Hue::Green)) << corner.name().toStdString();
}

TEST(ProgramIcon, UnknownIdsGiveNothing) {
    // Both ways to a drawing must refuse the id: a null QIcon and a null QImage, not a substitute
    // picture.
    for (const int id : {0, 1, 1006, 1010, 1013})
        EXPECT_TRUE(programIcon(id).isNull() && programIconImage(id, 32).isNull()) << id;
}

TEST(LampPixmap, DiscsAndRingAtEveryPixelRatio) {
    const struct {
        LampBitmapId id;
        Hue centre;  // White stands for "transparent" here
    } lamps[] = {{LampBitmapId::On, Hue::Green}, {LampBitmapId::Off, Hue::Red}, {LampBitmapId::Unused, Hue::White}};
    for (const auto& lamp : lamps) {
        for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            const int id = static_cast<int>(lamp.id);
            const QPixmap pixmap = lampPixmap(id, ratio);
            // A fraction of a pixel is rounded up: a lamp 13 wide at ratio 1.5 would need 19.5
            // pixels and get 20.
            const int pixels = static_cast<int>(std::ceil(kLampSize * ratio));
            ASSERT_EQ(pixmap.size(), QSize(pixels, pixels)) << id << " x" << ratio;
            EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
            // The rounding shows up here: those 20 pixels at 1.5 are 13.33 logical ones, hence the
            // tolerance.
            EXPECT_NEAR(pixmap.deviceIndependentSize().width(), kLampSize, 0.5);

            const QImage image = pixmap.toImage();
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << id << " x" << ratio;
            const QColor centre = image.pixelColor(pixels / 2, pixels / 2);
            if (lamp.id == LampBitmapId::Unused) {
                EXPECT_EQ(centre.alpha(), 0) << "the ring is hollow, x" << ratio;
                // The ring is met just below the top edge, on the middle column: rows 1, 1, 2 and
                // 3 for the four ratios.
                const QColor ring = image.pixelColor(pixels / 2, static_cast<int>(1.2 * ratio));
                EXPECT_EQ(ring.alpha(), 255) << ratio;
                // Equal channels make a grey, and the bounds keep it clear of both black and
                // white.
                EXPECT_TRUE(ring.red() == ring.green() && ring.green() == ring.blue() && ring.red() > 60 &&
                            ring.red() < 200)
                    << "grey, x" << ratio;
            } else {
                // hasHue ignores alpha, so opacity needs its own check.
                EXPECT_EQ(centre.alpha(), 255);
                EXPECT_TRUE(hasHue(centre, lamp.centre)) << id << " x" << ratio;
            }
        }
    }
}

TEST(LampPixmap, UnknownIdGivesNothingAndABadRatioFallsBackToOne) {
    EXPECT_TRUE(lampPixmap(1008).isNull());
    // An id that is valid for a program icon is still unknown to the lamps.
    EXPECT_TRUE(lampPixmap(static_cast<int>(ProgramIconId::Application)).isNull());
    // A ratio of zero taken as it is would give a pixmap with no pixels.
    const QPixmap pixmap = lampPixmap(static_cast<int>(LampBitmapId::On), 0.0);
    EXPECT_EQ(pixmap.size(), QSize(kLampSize, kLampSize));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 1.0);
}

}  // namespace
}  // namespace lm

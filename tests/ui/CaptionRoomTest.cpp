// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogBuilder.h"
#include "res/ids/ControlIds.h"
#include "tests/ui/CaptionCheck.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace lm {
namespace {

using K = ControlKind;
using C = ControlTemplate;

constexpr const char* kLong = "A caption far longer than its box";
constexpr const char* kParagraph =
    "A static of several lines whose text takes more lines than the template drew it for";

// A fixture template built as a dialog builds its own, in the dialog font.
struct Built {
    explicit Built(const DialogTemplate& dialog) : built(buildControls(dialog, DialogUnits(font()), parentOf())) {}
    static QFont font() { return dialogFont(templateOrEmpty(0)); }
    QWidget& parentOf() {
        parent.setFont(font());
        return parent;
    }
    QWidget* operator[](int id) const { return built.controls.find(id); }
    // How much wider than the font's units the dialog's are, per thousand.
    int widening() const { return built.units.toPixelsX(1000) * 1000 / DialogUnits(font()).toPixelsX(1000) - 1000; }

    // Must stay declared before built: members are initialized in this order, and built's
    // initializer sets the font on parent and passes it on.
    QWidget parent;
    BuiltControls built;
};

TEST(CaptionRoom, ACaptionTakesTheFreeRoomBesideItAndTheDialogKeepsItsUnits) {
    // The check box ends at 6 + 20 = 26 units and the static starts at 150, so the 124 units
    // between them are free for both to grow into.
    constexpr std::array controls{C{10, K::AutoCheckBox, kLong, 6, 4, 20, 10},
                                  C{11, K::RightStatic, kLong, 150, 20, 20, 8},
                                  C{12, K::PushButton, "OK", 6, 30, 40, 14}};
    const DialogTemplate dialog{1, "", 0, 0, 200, 50, "MS Sans Serif", 8, false, false, controls};
    const Built page(dialog);
    // Integer division makes this whole thousandths: 2200 px against the font's 2000 would give
    // 100, equal widths give 0.
    EXPECT_EQ(page.widening(), 0);
    const DialogUnits units(Built::font());
    for (int id : {10, 11}) {
        const QRect rect = page[id]->geometry();
        EXPECT_EQ(test::clipped(*page[id]), "") << id;
        EXPECT_GT(rect.width(), units.toPixelsX(20)) << id;
        EXPECT_TRUE(QRect(QPoint(), page.built.size).contains(rect)) << id;
    }
    // The check box grows to the right, the right-aligned static to the left.
    EXPECT_EQ(page[10]->x(), units.toPixelsX(6));
    // The static's right edge stays at 150 + 20 = 170 units; QRect::right() is the last pixel
    // inside, hence one less.
    EXPECT_EQ(page[11]->geometry().right(), units.toPixelsX(170) - 1);
    EXPECT_EQ(page[12]->geometry(), units.toPixels(6, 30, 40, 14));
    EXPECT_EQ(page.built.size, QSize(units.toPixelsX(200), units.toPixelsY(50)));
}

TEST(CaptionRoom, ACaptionWithoutRoomBesideItWidensTheWholeDialogInProportion) {
    // The first button ends at 26 units and the second starts at 28, so the caption has only 2
    // free units to grow into.
    constexpr std::array controls{
        C{10, K::AutoRadioButton, kLong, 6, 4, 20, 10}, C{11, K::AutoRadioButton, "Two", 28, 4, 30, 10}};
    const DialogTemplate dialog{1, "", 0, 0, 60, 20, "MS Sans Serif", 8, false, false, controls};
    const Built page(dialog);
    EXPECT_GT(page.widening(), 0);
    EXPECT_EQ(test::clipped(*page[10]), "");
    EXPECT_LT(page[10]->geometry().right(), page[11]->x());
    // Taken in the built dialog's units, not the font's: the neighbour keeps its template numbers
    // while the pixels they come to grow.
    EXPECT_EQ(page[11]->geometry(), page.built.units.toPixels(28, 4, 30, 10));
    EXPECT_EQ(page.built.size.width(), page.built.units.toPixelsX(60));
}

TEST(CaptionRoom, AStaticOfSeveralLinesGrowsIntoTheRoomBelowIt) {
    // The static covers 4 to 20 and the button starts at 80, so 60 units are free and neither the
    // units nor the dialog's size has to change.
    constexpr std::array controls{
        C{10, K::LeftStatic, kParagraph, 6, 4, 40, 16}, C{11, K::PushButton, "OK", 6, 80, 40, 14}};
    const DialogTemplate dialog{1, "", 0, 0, 60, 100, "MS Sans Serif", 8, false, false, controls};
    const Built page(dialog);
    const DialogUnits units(Built::font());
    EXPECT_EQ(page.widening(), 0);
    EXPECT_EQ(test::clipped(*page[10]), "");
    EXPECT_GT(page[10]->height(), units.toPixelsY(16));
    EXPECT_EQ(page[11]->geometry(), units.toPixels(6, 80, 40, 14));
    EXPECT_EQ(page.built.size, QSize(units.toPixelsX(60), units.toPixelsY(100)));
}

TEST(CaptionRoom, AStaticWithoutRoomBelowItPushesWhatLiesBelowDownAndItsFrameGrows) {
    // The static ends at 20 and the first button starts at 21, which leaves one free unit. The
    // frame reaches down to 52, so it encloses that button (21 to 35) but not the second (60 to
    // 74).
    constexpr std::array controls{
        C{ids::kNoId, K::BlackFrame, "", 2, 2, 56, 50}, C{10, K::LeftStatic, kParagraph, 6, 4, 40, 16},
        C{11, K::PushButton, "OK", 6, 21, 40, 14}, C{12, K::PushButton, "Help", 6, 60, 40, 14}};
    const DialogTemplate dialog{1, "", 0, 0, 60, 80, "MS Sans Serif", 8, false, false, controls};
    const Built page(dialog);
    const DialogUnits units(Built::font());
    EXPECT_EQ(test::clipped(*page[10]), "");
    // The band below the static is as high as its text needs beyond its own and the free unit.
    const int band = page[10]->height() - units.toPixelsY(16) - (units.toPixelsY(21) - units.toPixelsY(20));
    // With a band of 0 the shifted places below would equal the template's own and prove nothing.
    ASSERT_GT(band, 0);
    EXPECT_EQ(page[11]->geometry(), units.toPixels(6, 21, 40, 14).translated(0, band));
    EXPECT_EQ(page[12]->geometry(), units.toPixels(6, 60, 40, 14).translated(0, band));
    EXPECT_GT(page[11]->y(), page[10]->geometry().bottom());
    // The frame has no id to look it up by. The point (3, 3) is inside it and still clear of the
    // static, which starts at (6, 4).
    const QWidget* frame = page.parent.childAt(units.toPixelsX(3), units.toPixelsY(3));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), units.toPixels(2, 2, 56, 50).adjusted(0, 0, 0, band));
    EXPECT_EQ(page.built.size, QSize(units.toPixelsX(60), units.toPixelsY(80) + band));
}

}  // namespace
}  // namespace lm

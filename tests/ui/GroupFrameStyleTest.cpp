// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/GroupFrameStyle.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace lm {
namespace {

bool imageFormatPluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats");
}

// Whether a test before the current one ran in this process (as when the test program runs
// alone, not one test at a time under ctest).
bool anEarlierTestRan() {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (&test != unit.current_test_info() && test.result()->start_timestamp() != 0) return true;
        }
    }
    return false;
}

QImage rendered(QGroupBox& box) {
    box.resize(160, 60);
    QImage image(box.size(), QImage::Format_RGB32);
    box.render(&image);
    return image;
}

// The first row, from the top, where the middle column differs from the window's colour.
int firstDrawnRow(const QImage& image, QRgb window, int from) {
    for (int y = from; y < image.height(); ++y) {
        if (image.pixel(image.width() / 2, y) != window) return y;
    }
    return -1;
}

// Each box is drawn through its own style; the process has decoded no image before, and Fusion
// itself draws only once the frames have been drawn without it.
TEST(GroupFrameStyle, DrawsFusionsFrameWhereFusionDoesWithoutLoadingAnImagePlugin) {
    if (imageFormatPluginLoaded() && anEarlierTestRan()) {
        GTEST_SKIP() << "an earlier test in this process decoded an image; run this test alone";
    }
    ASSERT_FALSE(imageFormatPluginLoaded());
    GroupFrameStyle drawn(QStyleFactory::create(QStringLiteral("fusion")));
    const QString titles[] = {QStringLiteral("Total Calls"), QString()};
    QImage ourImages[std::size(titles)];
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        QGroupBox ours(titles[i]);
        ours.setStyle(&drawn);
        ourImages[i] = rendered(ours);
    }
    EXPECT_FALSE(imageFormatPluginLoaded()) << "drawing a frame decoded an image";

    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        QGroupBox theirs(titles[i]);
        theirs.setStyle(fusion.get());
        const QImage theirImage = rendered(theirs);
        const QRgb window = theirs.palette().color(QPalette::Window).rgb();
        // Below any title: the frame's top line lies where Fusion's image puts it.
        const int from = titles[i].isEmpty() ? 0 : theirs.fontMetrics().height();
        const int ourTop = firstDrawnRow(ourImages[i], window, from);
        ASSERT_GE(ourTop, 0) << "no frame drawn";
        EXPECT_EQ(ourTop, firstDrawnRow(theirImage, window, from)) << titles[i].toStdString();
        const int middle = ourImages[i].width() / 2;
        EXPECT_LT(qGray(ourImages[i].pixel(middle, ourTop)), qGray(window)) << "the line is darker";
        EXPECT_EQ(ourImages[i].pixel(0, ourTop + 10), window) << "the first column stays empty, as in Fusion";
    }
}

TEST(GroupFrameStyle, LeavesOtherStylesAlone) {
    GroupFrameStyle drawn(QStyleFactory::create(QStringLiteral("windows")));
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("windows")));
    QGroupBox ours(QStringLiteral("Total Calls"));
    ours.setStyle(&drawn);
    QGroupBox theirs(QStringLiteral("Total Calls"));
    theirs.setStyle(windows.get());
    EXPECT_EQ(rendered(ours), rendered(theirs));
}

}  // namespace
}  // namespace lm

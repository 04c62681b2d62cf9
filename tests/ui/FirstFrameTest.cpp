// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FirstFrame.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lm {
namespace {

// A window that writes down when it paints.
class PaintingWindow : public QWidget {
public:
    explicit PaintingWindow(std::vector<std::string>& log) : log_(log) { resize(80, 40); }

protected:
    void paintEvent(QPaintEvent*) override { log_.push_back("paint"); }

private:
    std::vector<std::string>& log_;
};

class FirstFrame : public ::testing::Test {
protected:
    // Window events come first, because showing or updating a window can post further events; the
    // second call then hands out what was posted meanwhile, so a test can read the log without
    // waiting.
    void deliverEverything() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    void work() { log.push_back("work"); }

    // Declared before the window, which keeps a reference to it: members are destroyed in reverse
    // order, so the log outlives its writer.
    std::vector<std::string> log;
    std::unique_ptr<PaintingWindow> window = std::make_unique<PaintingWindow>(log);
};

TEST_F(FirstFrame, WorkWaitsForTheFirstPaintAndRunsOnce) {
    runAfterFirstFrame(*window, [this] { work(); });
    deliverEverything();
    EXPECT_TRUE(log.empty()) << "a window never shown draws nothing, and the work waits";

    window->show();
    deliverEverything();
    window->update();
    deliverEverything();
    // The second paint comes from update() and brings no second "work", which shows the callback
    // is dropped after its one run.
    EXPECT_EQ(log, (std::vector<std::string>{"paint", "work", "paint"}));
}

TEST_F(FirstFrame, AWindowMinimisedBeforeItsFirstFrameGetsItsWorkBeforeWhatIsPostedAfter) {
    runAfterFirstFrame(*window, [this] { work(); });
    window->showMinimized();
    QMetaObject::invokeMethod(
        window.get(), [this] { log.push_back("minimise"); }, Qt::QueuedConnection);
    // Posted events of equal priority are delivered in the order they were posted, so the log
    // gives the order of the work and the queued call. Later entries are not checked.
    QCoreApplication::sendPostedEvents();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.at(0), "work");
    EXPECT_EQ(log.at(1), "minimise");
}

TEST_F(FirstFrame, AWindowThatHasDrawnGetsItsWorkAtOnce) {
    window->show();
    deliverEverything();
    ASSERT_EQ(log, std::vector<std::string>{"paint"});
    runAfterFirstFrame(*window, [this] { work(); });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"paint", "work"}));
}

TEST_F(FirstFrame, WorkOfAWindowGoneBeforeItDrewNeverRuns) {
    runAfterFirstFrame(*window, [this] { work(); });
    window->show();
    // Destroyed between show() and the delivery of its first paint. The callback captures the
    // fixture, not the window, so a late run would still show in the log.
    window.reset();
    deliverEverything();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FirstFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace lm {
namespace {

// Watches the window until it paints, is minimised or is hidden, then posts the work once.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const bool due = event->type() == QEvent::Paint || event->type() == QEvent::Hide ||
                         (event->type() == QEvent::WindowStateChange && window_.isMinimized());
        if (due) post();
        return false;
    }

    void post() {
        window_.removeEventFilter(this);
        // The frame is flushed after the window's paint event: the work comes after that.
        QMetaObject::invokeMethod(&window_, std::move(work_), Qt::QueuedConnection);
        deleteLater();
    }

private:
    QWidget& window_;
    std::function<void()> work_;
};

bool hasDrawn(const QWidget& window) {
    return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
}

}  // namespace

void runAfterFirstFrame(QWidget& window, std::function<void()> work) {
    auto* watch = new FirstFrameWatch(window, std::move(work));
    if (hasDrawn(window)) watch->post();
}

}  // namespace lm

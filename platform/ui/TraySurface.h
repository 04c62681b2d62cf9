// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QMenu;

namespace lm {

// The program's icon in the desktop's tray, whatever carries it there. Nothing here waits for
// the desktop: a tray that answers late, or never, only leaves the icon unshown until it does.
class TraySurface {
public:
    virtual ~TraySurface() = default;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The menu the tray offers; it stays the caller's, and must outlive the surface.
    virtual void setMenu(QMenu* menu) = 0;
    virtual void setVisible(bool visible) = 0;
    // Whether a tray shows the icon now: not before the desktop has said that it does.
    virtual bool isShown() const = 0;
    // The tray's own balloon, where it has one.
    virtual void showMessage(const QString& title, const QString& body, bool critical) = 0;

    // A left click on the icon.
    std::function<void()> onActivated;
    // isShown() has changed.
    std::function<void()> onShownChanged;
};

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TraySurface.h"

#include <QIcon>
#include <QString>

#include <vector>

class QMenu;

namespace lm {

// A tray that keeps what it is sent; shownByDesktop stands for the desktop's answer, which a
// test gives when it wants.
class FakeTraySurface : public TraySurface {
public:
    void setIcon(const QIcon& sent) override {
        icon = sent;
        ++iconsSent;
    }
    void setToolTip(const QString& text) override { toolTips.push_back(text); }
    void setMenu(QMenu* offered) override { menu = offered; }
    void setVisible(bool asked) override { visible = asked; }
    bool isShown() const override { return visible && shownByDesktop; }
    void showMessage(const QString& title, const QString&, bool) override { messages.push_back(title); }

    void click() const {
        if (onActivated) onActivated();
    }
    // The desktop takes the icon.
    void showByDesktop() {
        shownByDesktop = true;
        if (onShownChanged) onShownChanged();
    }

    bool shownByDesktop = true;
    bool visible = false;
    QIcon icon;
    int iconsSent = 0;
    std::vector<QString> toolTips;
    QMenu* menu = nullptr;
    std::vector<QString> messages;
};

}  // namespace lm

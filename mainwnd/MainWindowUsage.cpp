// SPDX-License-Identifier: GPL-3.0-or-later
// The usage window, opened from the main window: its context menu, Ctrl+U and the tray.
#include "mainwnd/MainWindow.h"

#include "usage/opener/ProgramUsageSource.h"
#include "usage/opener/UsageWindowOpener.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace lm {

// Builds one QAction for the usage window and reuses it in the window and its context menu.
// setUpUsage must run before the others: the opener needs the source, openUsage needs the opener.
void MainWindow::setUpUsage() {
    usageSource_ = std::make_unique<ProgramUsageSource>(program_);
    usageOpener_ = std::make_unique<UsageWindowOpener>(*usageSource_);
    usageAction_ = new QAction(QStringLiteral("Usage\u2026"), this);
    usageAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    usageAction_->setShortcutContext(Qt::WindowShortcut);
    // Ctrl+U is heard because the window holds the action; creating it as a child is not enough.
    addAction(usageAction_);
    connect(usageAction_, &QAction::triggered, this, &MainWindow::openUsage);
}

void MainWindow::openUsage() {
    if (phase_ >= Phase::Exiting) return;
    if (!usageOpener_->open()) tellFailure(usagePluginMissingText().toStdString());
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!contextMenu_) {
        contextMenu_ = std::make_unique<QMenu>();
        contextMenu_->addAction(usageAction_);
    }
    // popup() returns at once, so the menu is a member that outlives this handler.
    contextMenu_->popup(event->globalPos());
    event->accept();
}

}  // namespace lm

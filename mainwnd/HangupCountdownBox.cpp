// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/HangupCountdownBox.h"

#include "res/ids/ControlIds.h"

#include <QLabel>
#include <QPushButton>

namespace lm {

HangupCountdownBox::HangupCountdownBox(QWidget* parent) : TemplateDialog(ids::kHangupCountdownDialog, parent) {
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setAccessibleName(windowTitle());
    controlAs<QLabel>(ids::kHangupCountdownText)->setWordWrap(true);
    connect(controlAs<QPushButton>(ids::kKeepConnected), &QPushButton::clicked, this,
            &HangupCountdownBox::keepConnectedRequested);
}

void HangupCountdownBox::showCountdown(const QString& text) {
    auto* label = controlAs<QLabel>(ids::kHangupCountdownText);
    if (label->text() != text) {
        label->setText(text);
        label->setAccessibleDescription(text);
    }
    if (!isVisible()) show();
}

QString HangupCountdownBox::text() const { return controlAs<QLabel>(ids::kHangupCountdownText)->text(); }

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/TemplateDialog.h"

#include <QString>

namespace lm {

// The countdown to the hang-up at the limit in a small box of its own beside the window, for a
// desktop whose notifications have no buttons: what is ended when, and "Keep Connected". It
// never takes the focus and never waits; closing it only hides it.
class HangupCountdownBox : public TemplateDialog {
    Q_OBJECT
public:
    explicit HangupCountdownBox(QWidget* parent = nullptr);

    // Shown with this text, or the text changed where it is shown already.
    void showCountdown(const QString& text);
    QString text() const;

signals:
    void keepConnectedRequested();
};

}  // namespace lm

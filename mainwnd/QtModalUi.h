/*
 * Shows dialogs that block until closed, and one failure box that does not.
 */
#pragma once

#include "ModalUi.h"

#include <QPointer>

class QMessageBox;

namespace lm {

class QtModalUi : public ModalUi {
public:
    int runDialog(QDialog& dialog) override;
    void showInformation(const QString& caption, const QString& text) override;
    void notifyFailure(const QString& text) override;

private:
    // Becomes null when the closed box is deleted.
    QPointer<QMessageBox> failureBox_;
};

}  // namespace lm

#pragma once

#include "platform/ui/ModalUi.h"

#include <QPointer>

#include <utility>

class QMessageBox;

namespace lm {

class QtModalUi : public ModalUi {
public:
    // failureCaption: the caption of the box that notifyFailure opens.
    explicit QtModalUi(QString failureCaption) : failureCaption_(std::move(failureCaption)) {}

    int runDialog(QDialog& dialog) override;
    void showInformation(const QString& caption, const QString& text) override;
    void showWarning(const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    std::optional<QString> chooseOpenFile(const OpenFileRequest& request) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    void notifyFailure(const QString& text) override;

private:
    QString failureCaption_;
    QPointer<QMessageBox> failureBox_;
};

}  // namespace lm

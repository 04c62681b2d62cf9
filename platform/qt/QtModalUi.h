// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/ModalUi.h"

#include <QPointer>

#include <utility>

class QMessageBox;

namespace lm {

class QtModalUi : public ModalUi {
public:
    // noticeCaption: the caption of the boxes that notifyFailure and notifyInformation open.
    explicit QtModalUi(QString noticeCaption) : noticeCaption_(std::move(noticeCaption)) {}

    int runDialog(QDialog& dialog) override;
    void showInformation(const QString& caption, const QString& text) override;
    void showWarning(const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    std::optional<QString> chooseOpenFile(const OpenFileRequest& request) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    void notifyFailure(const QString& text) override;
    void notifyInformation(const QString& text) override;

private:
    // One box of each kind at a time, never modal: a second text adds a line to the open one.
    void notify(QPointer<QMessageBox>& box, int icon, const QString& text);

    QString noticeCaption_;
    QPointer<QMessageBox> failureBox_;
    QPointer<QMessageBox> informationBox_;
};

}  // namespace lm

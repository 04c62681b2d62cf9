#include "QtModalUi.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>

namespace lm {

int QtModalUi::runDialog(QDialog& dialog) { return dialog.exec(); }

void QtModalUi::showInformation(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtModalUi::showWarning(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtModalUi::askYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtModalUi::chooseOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A start path that is a pattern ("*.TXT") only chooses the filter; a real path opens its folder.
    const QFileInfo start(request.startPath);
    if (!request.startPath.isEmpty() && !request.startPath.contains(QLatin1Char('*'))) {
        if (start.isDir()) {
            dialog.setDirectory(start.filePath());
        } else {
            dialog.setDirectory(start.absolutePath());
            dialog.selectFile(start.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

std::optional<QFont> QtModalUi::chooseFont(const QFont& initial) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, QApplication::activeWindow());
    if (!chosen) return std::nullopt;
    return font;
}

void QtModalUi::notifyFailure(const QString& text) {
    // One box at a time, never modal: a second failure adds a line to the open one.
    if (failureBox_) {
        failureBox_->setText(failureBox_->text() + QLatin1Char('\n') + text);
        return;
    }
    failureBox_ = new QMessageBox(QMessageBox::Warning, failureCaption_, text, QMessageBox::Ok);
    failureBox_->setAttribute(Qt::WA_DeleteOnClose);
    failureBox_->setAttribute(Qt::WA_ShowWithoutActivating);
    failureBox_->setModal(false);
    failureBox_->show();
}

}  // namespace lm

#include "QtModalUi.h"

#include "StringTable.h"

#include <QDialog>
#include <QMessageBox>

namespace lm {

int QtModalUi::runDialog(QDialog& dialog) { return dialog.exec(); }

void QtModalUi::showInformation(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok);
    box.exec();
}

void QtModalUi::notifyFailure(const QString& text) {
    // One box at a time, never modal: a second failure adds a line to the open one.
    if (failureBox_) {
        failureBox_->setText(failureBox_->text() + QLatin1Char('\n') + text);
        return;
    }
    failureBox_ = new QMessageBox(QMessageBox::Warning, QString::fromStdString(loadString(1)), text,
                                  QMessageBox::Ok);
    failureBox_->setAttribute(Qt::WA_DeleteOnClose);
    failureBox_->setAttribute(Qt::WA_ShowWithoutActivating);
    failureBox_->setModal(false);
    failureBox_->show();
}

}  // namespace lm

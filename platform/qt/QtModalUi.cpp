// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtModalUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QSortFilterProxyModel>

namespace lm {

namespace {

// Lists folders and the files that can be run, while the chooser's program filter is selected.
class ExecutableFilesProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Filtering the list again asks about its rows anew, so it is done only when the state really
    // changes.
    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!active_) return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only a file system model can tell what a row stands for; with any other source the row
        // stays visible.
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Folders stay in the list whatever their permissions, or the user could not browse
        // through them to a program.
        return info.isDir() || info.isExecutable();
    }

private:
    bool active_ = false;
};

}  // namespace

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
    QMessageBox box(
        QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtModalUi::chooseOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.executableFilter.isEmpty()) {
        // Whether a file can be run is no name pattern: the dialog's own list is filtered.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The dialog is the proxy's parent, so the proxy is deleted with it when this function
        // returns.
        auto* proxy = new ExecutableFilesProxy(&dialog);
        dialog.setProxyModel(proxy);
        const auto follow = [proxy, filter = request.executableFilter](const QString& selected) {
            proxy->setActive(selected == filter);
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, follow);
        dialog.selectNameFilter(request.executableFilter);
        // Called once directly, so that the list is right for the first filter without relying on
        // a signal for a selection made in code.
        follow(dialog.selectedNameFilter());
    }
    // A start path that is a pattern ("*.TXT") only chooses the filter; a real path opens its folder.
    const QFileInfo start(request.startPath);
    if (!request.startPath.isEmpty() && !request.startPath.contains(QLatin1Char('*'))) {
        if (start.isDir()) {
            dialog.setDirectory(start.filePath());
        } else {
            // A path that is no existing folder is taken as a file: "/data/log.txt" opens "/data"
            // with "log.txt" selected, whether or not that file exists.
            dialog.setDirectory(start.absolutePath());
            dialog.selectFile(start.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

std::optional<QFont> QtModalUi::chooseFont(const QFont& initial) {
    QFontDialog dialog(QApplication::activeWindow());
    // Only Qt's own chooser can leave out the effects.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The chooser selects a family and a style by name: a face that is not installed, or a weight
    // without a style of its own name ("Normal" where the face says "Book"), would open it on
    // another font. It opens on the installed face and style that draw the font instead.
    const QFontInfo drawn(initial);
    QFont shown(initial);
    shown.setFamily(drawn.family());
    shown.setStyleName(drawn.styleName());
    dialog.setCurrentFont(shown);
    // Underline and strike-out, the chooser's only check boxes, are nothing a caller keeps.
    for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
        if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget())) group->hide();
        effect->hide();
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

void QtModalUi::notifyFailure(const QString& text) { notify(failureBox_, QMessageBox::Warning, text); }

void QtModalUi::notifyInformation(const QString& text) { notify(informationBox_, QMessageBox::Information, text); }

void QtModalUi::notify(QPointer<QMessageBox>& box, int icon, const QString& text) {
    if (box) {
        box->setText(box->text() + QLatin1Char('\n') + text);
        return;
    }
    box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), noticeCaption_, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setModal(false);
    box->show();
}

}  // namespace lm

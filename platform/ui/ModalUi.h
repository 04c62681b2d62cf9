// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;

namespace lm {

// What an open-file chooser is asked for. Only existing files can be chosen.
struct OpenFileRequest {
    QString caption;
    QString startPath;              // a directory, or a file name or pattern to start with ("*.TXT")
    QStringList nameFilters;        // "Text Files (*.TXT)", "All Files (*.*)"
    QString defaultSuffix;          // appended to a typed name without one ("TXT")
    QString executableFilter = {};  // the one of nameFilters that lists only files that can be run
};

// Everything that would wait for the user, behind one seam so tests can answer in advance.
class ModalUi {
public:
    virtual ~ModalUi() = default;
    // Runs a modal dialog to its end; returns QDialog::Accepted or QDialog::Rejected.
    virtual int runDialog(QDialog& dialog) = 0;
    // An information box with an OK button; returns once it is closed.
    virtual void showInformation(const QString& caption, const QString& text) = 0;
    // A warning box with an OK button, for a value that failed its check; returns once it is closed.
    virtual void showWarning(const QString& caption, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text) = 0;
    // The full path of the file chosen, or nothing when the user cancels.
    virtual std::optional<QString> chooseOpenFile(const OpenFileRequest& request) = 0;
    // The font chosen, starting from initial, or nothing when the user cancels. Only the face,
    // style and size are offered: no underline or strike-out.
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    // Tells the user of a failure without waiting and without stopping anything.
    virtual void notifyFailure(const QString& text) = 0;
    // Tells the user something worth knowing that went well, as notifyFailure does a failure.
    virtual void notifyInformation(const QString& text) = 0;
};

}  // namespace lm

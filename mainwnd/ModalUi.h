#pragma once

#include <QString>

class QDialog;

namespace lm {

// Everything that would wait for the user, behind one seam so tests can answer in advance.
class ModalUi {
public:
    virtual ~ModalUi() = default;
    // Runs a modal dialog to its end; returns QDialog::Accepted or QDialog::Rejected.
    virtual int runDialog(QDialog& dialog) = 0;
    // An information box with an OK button; returns once it is closed.
    virtual void showInformation(const QString& caption, const QString& text) = 0;
    // Tells the user of a failure without waiting and without stopping anything.
    virtual void notifyFailure(const QString& text) = 0;
};

}  // namespace lm

#pragma once

#include "ModalUi.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace lm {

// Answers modal dialogs with scripted steps instead of waiting for a user.
class ScriptedModalUi : public ModalUi {
public:
    using DialogStep = std::function<void(QDialog&)>;

    // The next dialog is handed to step, which presses its controls; without a step it is rejected.
    void answerNextDialog(DialogStep step) { steps_.push_back(std::move(step)); }

    int runDialog(QDialog& dialog) override {
        ++dialogsRun;
        dialog.show();
        if (steps_.empty()) {
            dialog.reject();
        } else {
            DialogStep step = std::move(steps_.front());
            steps_.pop_front();
            step(dialog);
        }
        dialog.hide();
        return dialog.result();
    }
    void showInformation(const QString& caption, const QString& text) override {
        informationBoxes.push_back({caption, text});
        if (!onInformation) return;
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok);
        onInformation(box);
    }
    void notifyFailure(const QString& text) override { failures.push_back(text); }

    struct Box {
        QString caption;
        QString text;
    };
    // When set, each information box is made for real and handed to it while it is up.
    std::function<void(QMessageBox&)> onInformation;
    int dialogsRun = 0;
    std::vector<Box> informationBoxes;
    std::vector<QString> failures;

private:
    std::deque<DialogStep> steps_;
};

}  // namespace lm

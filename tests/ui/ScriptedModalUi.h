// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/ModalUi.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace lm {

// Answers modal dialogs with scripted steps instead of waiting for a user, and keeps what each
// one asked. A question, file or font chooser without a scripted answer is answered No or Cancel.
class ScriptedModalUi : public ModalUi {
public:
    using DialogStep = std::function<void(QDialog&)>;

    // The next dialog is handed to step, which presses its controls; without a step it is rejected.
    void answerNextDialog(DialogStep step) { steps_.push_back(std::move(step)); }
    void answerNextQuestion(bool yes) { questionAnswers_.push_back(yes); }
    // nullopt: the user cancels the chooser.
    void answerNextFile(std::optional<QString> path) { fileAnswers_.push_back(std::move(path)); }
    void answerNextFont(std::optional<QFont> font) { fontAnswers_.push_back(std::move(font)); }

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
    void showWarning(const QString& caption, const QString& text) override { warnings.push_back({caption, text}); }
    bool askYesNo(const QString& caption, const QString& text) override {
        questions.push_back({caption, text});
        return next(questionAnswers_, false);
    }
    std::optional<QString> chooseOpenFile(const OpenFileRequest& request) override {
        fileRequests.push_back(request);
        return next(fileAnswers_, std::optional<QString>{});
    }
    std::optional<QFont> chooseFont(const QFont& initial) override {
        fontRequests.push_back(initial);
        return next(fontAnswers_, std::optional<QFont>{});
    }
    void notifyFailure(const QString& text) override { failures.push_back(text); }
    void notifyInformation(const QString& text) override { notices.push_back(text); }

    struct Box {
        QString caption;
        QString text;
    };
    // When set, each information box is made for real and handed to it while it is up.
    std::function<void(QMessageBox&)> onInformation;
    int dialogsRun = 0;
    std::vector<Box> informationBoxes;
    std::vector<Box> warnings;
    std::vector<Box> questions;
    std::vector<OpenFileRequest> fileRequests;
    std::vector<QFont> fontRequests;  // the font each chooser started from
    std::vector<QString> failures;
    std::vector<QString> notices;

private:
    template <class T>
    static T next(std::deque<T>& answers, T otherwise) {
        if (answers.empty()) return otherwise;
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::deque<DialogStep> steps_;
    std::deque<bool> questionAnswers_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
};

}  // namespace lm

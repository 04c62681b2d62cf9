// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/DownloadEstimator.h"

#include "mainwnd/DownloadEstimate.h"
#include "mainwnd/HelpRequest.h"
#include "platform/ui/ModalUi.h"
#include "res/ids/ControlIds.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <array>
#include <utility>

namespace lm {
namespace {

constexpr int kSizeLimit = 8;
constexpr int kTimeLimit = 10;
// What the texts are held in once read back.
constexpr int kHeldCharacters = 11;
// The line edit's own default: the limit that counts is the validator's.
constexpr int kNoTypingLimit = 32767;
constexpr const char* kHelpKeyword = "DLE";

// Typing and pasting stop at the field's limit, while a longer text set by the program stays
// whole until it is read back and refused.
class GrowthLimit : public QValidator {
public:
    GrowthLimit(QLineEdit& edit, int limit) : QValidator(&edit), limit_(limit), acceptedLength_(edit.text().size()) {
        // The field's text is already the changed one while a change is validated.
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { acceptedLength_ = text.size(); });
    }
    State validate(QString& input, int&) const override {
        return input.size() > limit_ && input.size() > acceptedLength_ ? Invalid : Acceptable;
    }

private:
    int limit_;
    qsizetype acceptedLength_;
};

}  // namespace

// In the order they are read back.
const std::array<DownloadEstimator::Field, 3>& DownloadEstimator::fields() {
    static const std::array<Field, 3> kFields{{{ids::kPortionSize, &DownloadEstimator::portionText, kSizeLimit},
                                               {ids::kPortionTime, &DownloadEstimator::timeText, kTimeLimit},
                                               {ids::kTotalSize, &DownloadEstimator::totalText, kSizeLimit}}};
    return kFields;
}

DownloadEstimator::DownloadEstimator(Tenths mark, std::string portion, std::string time, std::string total,
                                     Services services, QWidget* parent)
    : TemplateDialog(ids::kEstimateDialog, parent),
      markTime(mark),
      portionText(std::move(portion)),
      timeText(std::move(time)),
      totalText(std::move(total)),
      services_(std::move(services)) {
    recalculate();
    for (const Field& field : fields()) {
        auto* edit = controlAs<QLineEdit>(field.id);
        edit->setMaxLength(kNoTypingLimit);
        edit->setValidator(new GrowthLimit(*edit, field.limit));
        edit->setText(QString::fromStdString(this->*field.text));
        edit->installEventFilter(this);
    }
    connect(controlAs<QPushButton>(ids::kEstimateOk), &QPushButton::clicked, this, &DownloadEstimator::confirm);
    connect(controlAs<QPushButton>(ids::kEstimateHelp), &QPushButton::clicked, this, &DownloadEstimator::openHelp);
    pressOnHelpKey(*controlAs<QPushButton>(ids::kEstimateHelp));
}

bool DownloadEstimator::readBack() {
    // The warning box and the focus moved back must not count as leaving a field again.
    checking_ = true;
    bool allFit = true;
    for (const Field& field : fields()) {
        auto* edit = controlAs<QLineEdit>(field.id);
        const QString text = edit->text();
        this->*field.text = text.left(kHeldCharacters).toStdString();
        if (text.size() <= field.limit) continue;
        services_.modal.showWarning(
            services_.warningCaption, QStringLiteral("Please enter no more than %1 characters.").arg(field.limit));
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        allFit = false;
        break;
    }
    checking_ = false;
    return allFit;
}

void DownloadEstimator::recalculate() {
    const DownloadEstimate result = estimateDownload(portionText, totalText, timeText, markTime);
    showResult(ids::kRateFigure, result.rate);
    showResult(ids::kEstimateFigure, result.estimate);
    showResult(ids::kFinishFigure, result.finish);
}

void DownloadEstimator::showResult(int id, const std::string& text) {
    auto* label = controlAs<QLabel>(id);
    const QString shown = QString::fromStdString(text);
    label->setText(shown);
    label->setAccessibleDescription(shown);
}

void DownloadEstimator::confirm() {
    if (readBack()) accept();
}

void DownloadEstimator::openHelp() { showHelp(services_.help, services_.modal, kHelpKeyword); }

bool DownloadEstimator::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a field, by the keyboard or the mouse, inside this dialog: a context menu or
    // another window taking over is not leaving it.
    if (event->type() == QEvent::FocusOut && !checking_ && !closing_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            readBack();
            recalculate();
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

void DownloadEstimator::done(int result) {
    // Esc ends the dialog without reading the fields, also when hiding it moves the focus.
    closing_ = true;
    TemplateDialog::done(result);
}

}  // namespace lm

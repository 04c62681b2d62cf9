// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "res/TemplateDialog.h"

#include <QString>

#include <array>
#include <string>

class QLineEdit;

namespace lm {

class HelpViewer;
class ModalUi;

// Download Estimator: from the size downloaded so far, the total size and the time the part
// took, the rate, the time for the whole download and the session time it should end at.
// The results are worked out again whenever one of the three fields is left.
class DownloadEstimator : public TemplateDialog {
    Q_OBJECT
public:
    struct Services {
        ModalUi& modal;
        HelpViewer& help;
        QString warningCaption;  // the application's name
    };

    DownloadEstimator(Tenths markTime, std::string portionText, std::string timeText, std::string totalText,
                      Services services, QWidget* parent = nullptr);

    // The session time at the first press, and the field texts as last read back.
    Tenths markTime;
    std::string portionText;
    std::string timeText;
    std::string totalText;

    // Reads the fields back in the order portion, time, total, stopping at the first that is
    // longer than it may be: that one is warned about and gets the focus back.
    bool readBack();
    void recalculate();
    void confirm();
    void openHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    struct Field {
        int id;
        std::string DownloadEstimator::*text;
        int limit;
    };
    static const std::array<Field, 3>& fields();
    void showResult(int id, const std::string& text);

    Services services_;
    bool checking_ = false;
    bool closing_ = false;
};

}  // namespace lm

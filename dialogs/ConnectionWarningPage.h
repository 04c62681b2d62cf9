// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConnectionPage.h"
#include "res/DialogTemplate.h"

#include <QObject>

namespace lm {

// "Warning": the four thresholds, and in rows below the template's controls the limits' early
// thresholds, the hang-up at a limit and the warning before each billed unit of the round-up.
class ConnectionWarningPage : public ConnectionPage {
public:
    ConnectionWarningPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);

    // The page's template: 1153 with the rows of the limits added below it.
    static const DialogTemplate& pageTemplate();
    void firstDisplay() override;
    // The page's own checks first: the thresholds' list, and a unit warning shorter than the
    // round-up's unit (Values page) where the entry rounds up.
    bool leave();

private:
    // The page's show events, for as long as the page's rules live: the page outlives them.
    struct ShowWatch : QObject {
        explicit ShowWatch(ConnectionWarningPage& page) : owner(page) {}
        bool eventFilter(QObject* watched, QEvent* event) override;
        ConnectionWarningPage& owner;
    };

    // The unit warning applies only to an entry that rounds up: the field follows the Values
    // page's round-up each time the page is shown.
    void followRoundUp();
    bool refuse(int fieldId, const QString& message);

    ShowWatch showWatch_;
};

}  // namespace lm

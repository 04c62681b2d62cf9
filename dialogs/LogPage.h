// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigPage.h"

namespace lm {

// "Log": whether and how sessions are logged; Edit Log opens the log file of the log mode now
// selected in the desktop's text editor, or says where the file is when no editor starts.
class LogPage : public ConfigPage {
public:
    LogPage(PropertySheet& sheet, ConfigContext& context);

    // The log file Edit Log opens: the current entry's file for the page's log mode.
    std::string logFileForPage() const;

private:
    void editLog();
};

}  // namespace lm

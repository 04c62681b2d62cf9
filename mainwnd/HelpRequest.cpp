// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/HelpRequest.h"

#include "platform/HelpViewer.h"
#include "platform/ui/ModalUi.h"
#include "res/StringTable.h"
#include "res/ids/ControlIds.h"

#include <QString>

namespace lm {

void showHelp(HelpViewer& help, ModalUi& modal, const std::string& keyword) {
    if (help.show(keyword)) return;
    modal.showInformation(QString::fromStdString(loadString(ids::kTitleString)),
                          QString::fromStdString(helpFailureText(help.pagePath())));
}

}  // namespace lm

/*
 * Asks the help viewer first; only when it reports failure does a modal box give a text built from
 * the viewer's page path.
 */
#include "HelpRequest.h"

#include "ControlIds.h"
#include "HelpViewer.h"
#include "ModalUi.h"
#include "StringTable.h"

#include <QString>

namespace lm {

void showHelp(HelpViewer& help, ModalUi& modal, const std::string& keyword) {
    if (help.show(keyword)) return;
    modal.showInformation(QString::fromStdString(loadString(ids::kTitleString)),
                          QString::fromStdString(helpFailureText(help.pagePath())));
}

}  // namespace lm

#include "HelpRequest.h"

#include "ControlIds.h"
#include "HelpViewer.h"
#include "ModalUi.h"
#include "StringTable.h"

#include <QString>

namespace lm {

void showHelp(HelpViewer& help, ModalUi& modal, const std::string& keyword) {
    if (help.show(keyword)) return;
    const std::string page = help.pagePath();
    QString text = QStringLiteral("The help page could not be opened.");
    if (!page.empty()) text += QStringLiteral("\nOpen this file in a web browser:\n") + QString::fromStdString(page);
    modal.showInformation(QString::fromStdString(loadString(ids::kTitleString)), text);
}

}  // namespace lm

// The main window's satellites: the download estimator behind the DLE button.
#include "CMonitorDlg.h"

#include "CEstimateDlg.h"
#include "ControlIds.h"
#include "Duration.h"
#include "ModalUi.h"
#include "Program.h"

#include <QFileInfo>

#include <cstdint>

namespace lm {

QString CMonitorDlg::applicationName() const {
    return QFileInfo(QString::fromStdString(program_.settingsFile().executablePath())).completeBaseName();
}

void CMonitorDlg::OnDle() {
    if (!estimateArmed_) {
        estimateMark_ = monitor_.currentSession();
        estimateArmed_ = true;
        // Blue at once, not at the next refresh of the figure.
        colourControl(ids::kLeftFigure, ControlColour::Blue);
        return;
    }
    estimateArmed_ = false;
    // Back to its own colour now, also when no session refreshes the figure.
    showTime(0);
    // The session counter can be reset between the presses: the difference wraps explicitly.
    const auto elapsed = static_cast<Tenths>(static_cast<std::uint32_t>(monitor_.currentSession()) -
                                             static_cast<std::uint32_t>(estimateMark_));
    CEstimateDlg dialog(estimateMark_, portionSizeText_, formatDuration(elapsed), totalSizeText_,
                        {services_.modal, services_.help, applicationName()}, this);
    services_.modal.runDialog(dialog);
    // Kept whether it ended with OK or with Esc: the fields as they were last read back.
    portionSizeText_ = dialog.portionText;
    totalSizeText_ = dialog.totalText;
}

}  // namespace lm

// The Configure button: the configuration sheet over the program, and what OK applies at once.
#include "mainwnd/MainWindow.h"

#include "dialogs/ConfigurationSheet.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"

#include <QPushButton>

namespace lm {

void MainWindow::openConfiguration() {
    ConfigurationSheet sheet(program_, {services_.modal, services_.help, services_.editor, services_.probe}, lastConfigPage_,
                  this);
    // A sheet of a window that stays on top stays on top too, or the window would cover it.
    if (options_.stayOnTop != 0) sheet.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (services_.modal.runDialog(sheet) != QDialog::Accepted) return;

    sheet.copyBack();
    restoreTopmostState();
    if (!monitor_.state().sessionActive) {
        setStartCaption(options_.automatic() ? StartCaption::Auto : StartCaption::Start);
    }
    program_.optionsChanged();
    updateModeControls();
    if (!program_.save(true, placement())) tellSaveFailure();
}

std::string MainWindow::carrierFailureText(const std::string& failure) const {
    // Where to change what is read: the page and the keys of the settings file.
    const std::string com = "COM" + std::to_string(options_.port) + "Device";
    return failure + " To read it another way, change the COM port, \"Carrier Read From\" or \"COM Device\" on the "
                     "General page of Configure (the settings Port, CarrierMode and " +
           com + " in section GENERAL).";
}

}  // namespace lm

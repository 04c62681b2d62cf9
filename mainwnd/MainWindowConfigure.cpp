// SPDX-License-Identifier: GPL-3.0-or-later
// The Configure button: the configuration sheet over the program, and what OK applies at once:
// the options, the tray icon and the autostart file.
#include "mainwnd/MainWindow.h"

#include "dialogs/ConfigurationSheet.h"
#include "platform/CarrierProbe.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/StringTable.h"
#include "res/ids/ControlIds.h"
#include "settings/AutostartEntry.h"

#include <QPushButton>

namespace lm {

void MainWindow::openConfiguration() {
    ConfigurationSheet sheet(program_,
                             {services_.modal, services_.help, services_.editor, services_.probe, services_.autostart},
                             lastConfigPage_, this);
    // A sheet of a window that stays on top stays on top too, or the window would cover it.
    if (options_.stayOnTop != 0) sheet.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // As the sheet found the autostart file: OK touches it only when the box was changed.
    const bool startedAtLogin = sheet.values().startAtLogin != 0;
    if (services_.modal.runDialog(sheet) != QDialog::Accepted) return;

    sheet.copyBack();
    restoreTopmostState();
    if (!monitor_.state().sessionActive) {
        setStartCaption(options_.automatic() ? StartCaption::Auto : StartCaption::Start);
    }
    program_.optionsChanged();
    updateModeControls();
    followTraySetting();
    if (!program_.save(true, placement())) tellSaveFailure();
    if ((options_.startAtLogin != 0) != startedAtLogin) followStartAtLogin();
}

void MainWindow::followStartAtLogin() {
    const AutostartEntry& autostart = *services_.autostart;
    const bool on = options_.startAtLogin != 0;
    // A file of that name that the program did not write (another program's, or a copy that a
    // desktop's settings made of the program's desktop entry) is replaced or removed only when
    // the user says so.
    if (const AutostartEntry::Found found = autostart.look(); found.exists && !found.ours) {
        const QString path = QString::fromStdString(autostart.path());
        QString question = QStringLiteral("%1 was not written by Linkmeter").arg(path);
        if (found.exec.empty()) {
            question += QLatin1Char('.');
        } else {
            question += QStringLiteral(": it starts \u201C%1\u201D.").arg(QString::fromStdString(found.exec));
        }
        question += on ? QStringLiteral(" Replace it with one that starts Linkmeter at login?")
                       : QStringLiteral(" Remove it, so that it starts nothing at login?");
        if (!services_.modal.askYesNo(QString::fromStdString(loadString(ids::kTitleString)), question)) return;
    }
    if (const std::string failure = on ? autostart.write() : autostart.remove(); !failure.empty()) {
        tellFileFailure(failure);
    }
}

std::string MainWindow::carrierFailureText(const std::string& failure) const {
    // Where to change what is read: the page, and for the serial port the keys of the file.
    if (options_.carrierMode == kLinkCarrierMode) {
        return failure +
               " To read it, name the link's interface in \"Interface\" on the General page of Configure, "
               "or choose another \"Carrier Read From\" there.";
    }
    const std::string com = "COM" + std::to_string(options_.port) + "Device";
    return failure +
           " To read it another way, change the COM port, \"Carrier Read From\" or \"COM Device\" on the "
           "General page of Configure (the settings Port, CarrierMode and " +
           com + " in section GENERAL).";
}

}  // namespace lm

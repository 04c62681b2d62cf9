// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit button: the connection sheet over the current entry, and what its result changes.
#include "mainwnd/MainWindow.h"

#include "dialogs/ConnectionSheet.h"
#include "mainwnd/TitleText.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"

#include <QComboBox>

namespace lm {

void MainWindow::editEntry() {
    ConnectionSheet sheet(
        program_.editSheetValues(), program_.lastConnectionPage(), {services_.modal, services_.help}, this);
    // Above a window on top, as a window of its own on top, transient for this one: the main
    // window keeps its native window, which a change of its own flags would rebuild.
    if (options_.stayOnTop != 0) sheet.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (services_.modal.runDialog(sheet) != QDialog::Accepted) return;
    if (sheet.deleteRequested()) {
        deleteEditedEntry();
    } else {
        storeEditedEntry(sheet.values());
    }
}

void MainWindow::storeEditedEntry(const EntrySheetValues& values) {
    const int index = entries_.currentEntry();
    program_.storeEditSheet(values);
    entryList_->setItemText(index, displayTitle(entries_.title(index)));
    entryList_->setCurrentIndex(index);
    showCalls();
    if (!program_.save(true, placement())) tellSaveFailure();
    updateModeControls();
    showTime(0);
    showTime(1);
    if (values.isNewEntry) {
        if (program_.completeNewEntry()) entryList_->addItem(displayTitle(kNewEntryText));
        // With its count: a later session's totals must find the new entry's section.
        if (!program_.saveEntries()) tellSaveFailure();
    }
    updateMinimizedIcon();
}

void MainWindow::deleteEditedEntry() {
    const int index = entries_.currentEntry();
    program_.deleteCurrentEntry();
    if (!program_.settingsFile().lastError().empty()) tellSaveFailure();
    fillEntryList();
    entryList_->setCurrentIndex(index);
    selectListedEntry();
}

void MainWindow::syncEntryList() {
    const int current = entries_.currentEntry();
    fillEntryList();
    entryList_->setCurrentIndex(current);
}

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigPage.h"
#include "dialogs/PropertySheet.h"
#include "engine/Options.h"

#include <memory>
#include <string>
#include <vector>

namespace lm {

class AutostartEntry;
class CarrierProbe;
class HelpViewer;
class ModalUi;
class Program;
class TextEditor;

// What the sheet needs from outside besides the program.
struct ConfigServices {
    ModalUi& modal;
    HelpViewer& help;
    TextEditor& editor;
    CarrierProbe& probe;
    // The file that starts the program at login; none where the environment names no folder for it.
    const AutostartEntry* autostart = nullptr;
};

// "General Configuration": the program's options on five pages, General, Start, Display, Log
// and Sound. The pages edit a copy; copyBack writes the copy's table rows into the program
// after OK. Only the Display page's Font button changes the program while the sheet is open;
// what OK means for the tray and the autostart file, the window does.
class ConfigurationSheet : public PropertySheet {
    Q_OBJECT
public:
    enum PageIndex { kGeneral, kStart, kDisplay, kLog, kSound };

    // lastConfigPage: the page last shown, kept by the caller for the whole run; the sheet
    // opens on it and sets it each time a page is shown.
    ConfigurationSheet(Program& program, ConfigServices services, int& lastConfigPage, QWidget* parent = nullptr);
    ~ConfigurationSheet() override;

    // The help keyword of a page.
    static std::string helpKeyword(int page);

    // After OK: every row of the pages' tables into the program's options, and the COM ports'
    // devices into the carrier probe.
    void copyBack() const;

    const Options& values() const { return values_; }

private:
    void openHelp() const;

    Program& program_;
    ConfigServices services_;
    int& lastConfigPage_;
    Options values_;
    ConfigContext context_;
    std::vector<std::unique_ptr<ConfigPage>> pages_;
};

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConnectionGeneralPage.h"
#include "dialogs/ConnectionPrimePage.h"
#include "dialogs/ConnectionResetsPage.h"
#include "dialogs/ConnectionValuesPage.h"
#include "dialogs/ConnectionWarningPage.h"
#include "dialogs/PropertySheet.h"
#include "program/EntrySheet.h"

#include <memory>

namespace lm {

class HelpViewer;
class ModalUi;

// The connection sheet: one entry's five pages, with OK, Cancel, Delete and Help. It works on
// a copy of the entry's values; the caller stores them after OK, or deletes the entry when
// deleteRequested is set.
class ConnectionSheet : public PropertySheet {
    Q_OBJECT
public:
    struct Services {
        ModalUi& modal;
        HelpViewer& help;
    };

    // Opens on lastConnectionPage, which each page sets to its index whenever it is shown.
    ConnectionSheet(EntrySheetValues values, int& lastConnectionPage, Services services, QWidget* parent = nullptr);
    ~ConnectionSheet() override;

    const EntrySheetValues& values() const { return values_; }
    bool isNewEntry() const { return values_.isNewEntry; }
    bool deleteRequested() const { return deleteRequested_; }

    void requestDelete();
    void openHelp();

private:
    EntrySheetValues values_;
    int& lastConnectionPage_;
    Services services_;
    bool deleteRequested_ = false;
    std::unique_ptr<ConnectionGeneralPage> generalPage_;
    std::unique_ptr<ConnectionWarningPage> warningPage_;
    std::unique_ptr<ConnectionPrimePage> primePage_;
    std::unique_ptr<ConnectionResetsPage> resetsPage_;
    std::unique_ptr<ConnectionValuesPage> valuesPage_;
};

}  // namespace lm

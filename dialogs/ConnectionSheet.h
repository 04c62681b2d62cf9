#pragma once

#include "CEditPages.h"
#include "EntrySheet.h"
#include "PropertySheet.h"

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

    void OnDelete();
    void OnHelp();

private:
    EntrySheetValues values_;
    int& lastConnectionPage_;
    Services services_;
    bool deleteRequested_ = false;
    std::unique_ptr<CEditPg1> pg1_;
    std::unique_ptr<CEditPg2> pg2_;
    std::unique_ptr<CEditPg3> pg3_;
    std::unique_ptr<CEditPg4> pg4_;
    std::unique_ptr<CEditPg5> pg5_;
};

}  // namespace lm

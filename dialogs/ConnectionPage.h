#pragma once

#include "program/EntrySheet.h"
#include "dialogs/PageBinding.h"

namespace lm {

class ModalUi;

// What every page of the connection sheet has: its binding table over the sheet's values,
// loaded at its first display and read back and checked when it is left.
class ConnectionPage {
public:
    using Row = Binding<EntrySheetValues>;
    ConnectionPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal,
              std::vector<Row> rows);
    virtual ~ConnectionPage() = default;
    ConnectionPage(const ConnectionPage&) = delete;
    ConnectionPage& operator=(const ConnectionPage&) = delete;

    virtual void firstDisplay();
    bool leave();
    TemplatePage& page() const { return binding_.page(); }

    // The widest time text a field takes, and the range of the 16-bit counters.
    static constexpr int kTimeLength = 10;
    static constexpr int kIntMin = -32768;
    static constexpr int kIntMax = 32767;

protected:
    PageBinding<EntrySheetValues> binding_;
    EntrySheetValues& values_;
    ModalUi& modal_;
};

}  // namespace lm

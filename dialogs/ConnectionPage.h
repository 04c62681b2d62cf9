// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PageBinding.h"
#include "program/EntrySheet.h"

namespace lm {

class ModalUi;

// What every page of the connection sheet has: its binding table over the sheet's values,
// loaded at its first display and read back and checked when it is left.
class ConnectionPage {
public:
    using Row = Binding<EntrySheetValues>;
    // A field of the entry in the sheet's values, for a row.
    template <class T>
    static auto entryField(T ConnectionEntry::*field) {
        return [field](EntrySheetValues& values) -> T& { return values.entry.*field; };
    }
    // A duration row that the New Entry slot shows empty.
    template <class Get>
    static Row timeRow(int id, Get field, std::vector<int> enabledWhen = {}) {
        Row row = bindDuration<EntrySheetValues>(id, std::move(field), kTimeLength, std::move(enabledWhen));
        row.emptyIf = [](const EntrySheetValues& values) { return values.isNewEntry; };
        return row;
    }

    ConnectionPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal, std::vector<Row> rows);
    virtual ~ConnectionPage() = default;
    ConnectionPage(const ConnectionPage&) = delete;
    ConnectionPage& operator=(const ConnectionPage&) = delete;

    virtual void firstDisplay();
    virtual bool leave();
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

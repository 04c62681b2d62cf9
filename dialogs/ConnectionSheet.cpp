// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionSheet.h"

#include "dialogs/SheetHelp.h"
#include "platform/ui/ModalUi.h"
#include "res/DialogBuilder.h"
#include "res/ids/ControlIds.h"

#include <QPushButton>

namespace lm {

namespace {

// Shows one connection entry's five pages over a single copy of its values and reports how the
// user closed the sheet. Each page is added with two steps: one loads its controls when it is
// first displayed, the other checks and stores them when it is left. The index of the page last
// shown is written through to the caller's variable, which also selects the help keyword. Page
// numbers follow the order in which the constructor adds the pages, so the keywords here must keep
// that order.
const char* helpKeyword(int page) {
    switch (page) {
    case 0: return "Launch Program Setup";
    case 1: return "Warning Setup";
    case 2: return "Prime Time Setup";
    case 3: return "Reset Configuration";
    default: return "Elapsed Time Totals";
    }
}

template <class Page>
std::unique_ptr<Page> addEditPage(PropertySheet& sheet, const DialogTemplate& pageTemplate, EntrySheetValues& values,
                                  ModalUi& modal) {
    TemplatePage& widget = sheet.addPage(pageTemplate);
    auto page = std::make_unique<Page>(widget, values, modal);
    Page* raw = page.get();
    // The steps belong to the page just added, hence the last index. They hold a plain pointer,
    // while the caller keeps the returned object and must keep it as long as the steps can run.
    sheet.setPageSteps(sheet.pageCount() - 1, {[raw] { raw->firstDisplay(); }, [raw] { return raw->leave(); }});
    return page;
}

}  // namespace

ConnectionSheet::ConnectionSheet(EntrySheetValues values, int& lastConnectionPage, Services services, QWidget* parent)
    : PropertySheet(QStringLiteral("Connection Configuration"), true, parent),
      values_(std::move(values)),
      lastConnectionPage_(lastConnectionPage),
      services_(services) {
    // The remembered page is read here, before pageShown is connected below and begins to
    // overwrite it.
    openOn(lastConnectionPage_);
    // The pages keep a reference to values_, not a copy, so what one page stores is what the
    // others read.
    generalPage_ =
        addEditPage<ConnectionGeneralPage>(*this, ConnectionGeneralPage::pageTemplate(), values_, services_.modal);
    warningPage_ =
        addEditPage<ConnectionWarningPage>(*this, ConnectionWarningPage::pageTemplate(), values_, services_.modal);
    primePage_ =
        addEditPage<ConnectionPrimePage>(*this, templateOrEmpty(ids::kEntryPrimePage), values_, services_.modal);
    resetsPage_ =
        addEditPage<ConnectionResetsPage>(*this, templateOrEmpty(ids::kEntryResetsPage), values_, services_.modal);
    valuesPage_ =
        addEditPage<ConnectionValuesPage>(*this, templateOrEmpty(ids::kEntryValuesPage), values_, services_.modal);
    connect(this, &PropertySheet::pageShown, this, [this](int index) { lastConnectionPage_ = index; });
    connect(this, &PropertySheet::deleteRequested, this, &ConnectionSheet::requestDelete);
    connect(this, &PropertySheet::helpRequested, this, &ConnectionSheet::openHelp);
    // A new entry has nothing stored yet that could be deleted.
    button(ids::kSheetDelete)->setEnabled(!values_.isNewEntry);
    button(ids::kSheetHelp)->setEnabled(true);
}

// The pages hold bindings to widgets the sheet owns: they go first.
ConnectionSheet::~ConnectionSheet() = default;

void ConnectionSheet::requestDelete() {
    if (!services_.modal.askYesNo(
            QStringLiteral("DELETE ENTRY"), QStringLiteral("Are You SURE You Want To Delete This Entry"))) {
        return;
    }
    // Set before the sheet is accepted, so whoever reacts to the acceptance already finds it. The
    // caller does the deleting.
    deleteRequested_ = true;
    // A page that fails its check keeps the sheet open, and a later OK is no deletion.
    if (!acceptIfPageValid()) deleteRequested_ = false;
}

void ConnectionSheet::openHelp() { showSheetHelp(services_.help, services_.modal, helpKeyword(lastConnectionPage_)); }

}  // namespace lm

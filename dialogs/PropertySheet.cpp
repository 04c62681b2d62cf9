// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PropertySheet.h"

#include "res/CaptionRoom.h"
#include "res/ids/ControlIds.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lm {

// Runs a tabbed dialog in which the page in use must pass its leave step before another page or OK
// takes over. A click on a tab arrives in onTabChanged and a call from code in showPage, which
// both lead through leave, setTabQuietly and activate. current_ is the page in effect and stays -1
// until a page is first activated, normally by showEvent. switching_ marks tab changes the sheet
// makes itself, so that onTabChanged ignores them.
PropertySheet::PropertySheet(const QString& caption, bool withDelete, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* row = new QHBoxLayout;
    row->addStretch();
    auto addButton = [&](int id, const char* text) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::number(id));
        button->setAccessibleName(shownCaption(button->text()));
        // A QDialog makes its push buttons auto-default, and one with the focus would then take
        // Enter from OK.
        button->setAutoDefault(false);
        row->addWidget(button);
        buttons_.emplace_back(id, button);
        return button;
    };
    QPushButton* ok = addButton(ids::kOk, "&OK");
    ok->setDefault(true);
    QPushButton* cancel = addButton(ids::kCancel, "&Cancel");
    if (withDelete) {
        connect(addButton(ids::kSheetDelete, "&Delete"), &QPushButton::clicked, this, &PropertySheet::deleteRequested);
    }
    QPushButton* help = addButton(ids::kSheetHelp, "&Help");
    connect(help, &QPushButton::clicked, this, &PropertySheet::helpRequested);
    pressOnHelpKey(*help);
    connect(ok, &QPushButton::clicked, this, &PropertySheet::acceptIfPageValid);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Adding the first tab already emits currentChanged; onTabChanged drops it because current_ is
    // still -1.
    connect(tabs_, &QTabWidget::currentChanged, this, &PropertySheet::onTabChanged);
}

TemplatePage& PropertySheet::addPage(int templateId, PageSteps steps) {
    return addPage(templateOrEmpty(templateId), std::move(steps));
}

TemplatePage& PropertySheet::addPage(const DialogTemplate& pageTemplate, PageSteps steps) {
    // Created without a parent: addTab below hands it to the tab widget, and pages_ keeps a plain
    // pointer.
    auto* widget = new TemplatePage(pageTemplate);
    // The sheet takes its pages' font, so that its tabs and buttons match them.
    if (pages_.empty()) setFont(widget->font());
    pages_.push_back({widget, std::move(steps)});
    tabs_->addTab(widget, widget->caption());
    // The opening page may not exist yet, so the choice is tried again after each addition. With
    // openOn(2) called first, two additions change nothing and the third selects tab 2.
    if (current_ < 0) setTabQuietly(openIndex_);
    return *widget;
}

void PropertySheet::setPageSteps(int index, PageSteps steps) { pages_.at(index).steps = std::move(steps); }

TemplatePage& PropertySheet::page(int index) const { return *pages_.at(index).widget; }

void PropertySheet::openOn(int index) {
    openIndex_ = index;
    if (current_ < 0) setTabQuietly(index);
}

bool PropertySheet::pageWasShown(int index) const { return index >= 0 && index < pageCount() && pages_[index].shown; }

// Asking for the current page succeeds without running its leave step. Before the sheet is shown
// there is no page to leave, and the page activated here keeps showEvent from opening another.
bool PropertySheet::showPage(int index) {
    if (index < 0 || index >= pageCount()) return false;
    if (index == current_) return true;
    if (current_ >= 0 && !leave(current_)) return false;
    setTabQuietly(index);
    activate(index);
    return true;
}

bool PropertySheet::acceptIfPageValid() {
    if (current_ >= 0 && !leave(current_)) return false;
    accept();
    return true;
}

QPushButton* PropertySheet::button(int id) const {
    for (const auto& [buttonId, button] : buttons_) {
        if (buttonId == id) return button;
    }
    return nullptr;
}

// A sheet hidden and shown again keeps its page, since current_ is no longer -1.
void PropertySheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (current_ < 0 && pageCount() > 0) {
        const int first = openIndex_ >= 0 && openIndex_ < pageCount() ? openIndex_ : 0;
        setTabQuietly(first);
        activate(first);
    }
}

// With page 0 in use, a click on tab 2 first puts tab 0 back, then showPage(2) runs page 0's leave
// step and moves on if it passes.
void PropertySheet::onTabChanged(int index) {
    if (switching_ || current_ < 0 || index == current_ || index < 0) return;
    // Back to the page being left while its check runs, so that a failed check can put the focus
    // into its field; then on to the chosen page.
    const int chosen = index;
    setTabQuietly(current_);
    showPage(chosen);
}

void PropertySheet::activate(int index) {
    // Set before the signal, so that a slot asking currentPage gets the new page.
    current_ = index;
    emit pageShown(index);
    Page& shown = pages_[index];
    if (!shown.shown) {
        // Marked before the step runs, so that a step leading back here does not start itself
        // again.
        shown.shown = true;
        if (shown.steps.firstDisplay) shown.steps.firstDisplay();
    }
}

bool PropertySheet::leave(int index) {
    const PageSteps& steps = pages_[index].steps;
    return !steps.leave || steps.leave();
}

// Restores the earlier flag instead of clearing it, so that a nested call does not end the outer
// one's silence. An index without a tab is ignored.
void PropertySheet::setTabQuietly(int index) {
    const bool was = switching_;
    switching_ = true;
    if (index >= 0 && index < tabs_->count()) tabs_->setCurrentIndex(index);
    switching_ = was;
}

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConfigPage.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <type_traits>
#include <variant>

namespace lm {

// Ties one page of the configuration sheet to the sheet's copy of the options. The constructor
// registers the display and leave steps with the sheet and fills the controls; leave stores them
// in the copy, and copyRowsInto carries the page's fields on to the real options.
ConfigPage::ConfigPage(PropertySheet& sheet, const DialogTemplate& pageTemplate, ConfigContext& context,
                       ConfigRows rows, std::vector<int> enabledOnLeave)
    : context_(context),
      page_(sheet.addPage(pageTemplate, {[this] { firstDisplay(); }, [this] { return leave(); }})),
      rows_(std::move(rows)),
      binding_(page_, rows_),
      enabledOnLeave_(std::move(enabledOnLeave)) {
    binding_.load(context_.values);
}

void ConfigPage::copyRowsInto(Options& settings) const {
    for (const Binding<Options>& row : rows_) {
        std::visit(
            [&](const auto& field) {
                // A row holding monostate has no option behind it and is skipped.
                if constexpr (!std::is_same_v<std::decay_t<decltype(field)>, std::monostate>) {
                    field(settings) = field(context_.values);
                }
            },
            row.field);
    }
}

bool ConfigPage::leave() {
    // Enabling comes before the store and is not undone here, even when the store returns false.
    for (int id : enabledOnLeave_) {
        if (QWidget* control = page_.control(id)) control->setEnabled(true);
    }
    return binding_.store(context_.values, context_.modal);
}

QAbstractButton* ConfigPage::button(int id) const { return page_.controlAs<QAbstractButton>(id); }
QLineEdit* ConfigPage::edit(int id) const { return page_.controlAs<QLineEdit>(id); }

void ConfigPage::setEnabled(std::initializer_list<int> ids, bool enabled) const {
    for (int id : ids) {
        if (QWidget* control = page_.control(id)) control->setEnabled(enabled);
    }
}

void ConfigPage::onClicked(int id, std::function<void()> handler) const {
    // With page_ as the context object, Qt drops the connection when the page is destroyed.
    if (QAbstractButton* control = button(id))
        QObject::connect(control, &QAbstractButton::clicked, &page_, std::move(handler));
}

}  // namespace lm

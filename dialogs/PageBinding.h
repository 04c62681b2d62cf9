// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/DialogText.h"
#include "engine/Duration.h"
#include "platform/ui/ModalUi.h"
#include "res/TemplatePage.h"
#include "res/ids/ControlIds.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QObject>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lm {

enum class BindKind {
    Flag,      // a 16-bit flag in a check box
    Radio,     // a radio group as an index; the row names the group's first button
    Bit,       // one bit of a word in a check box; the word is rebuilt from its bound bits
    Text,      // a text field, at most maxLength bytes as the file holds them (0: any length)
    Integer,   // an integer field within min..max
    Duration,  // a duration text field, at most maxLength bytes
    Control,   // no value: a label or button that only follows its enabling rule
};

// How a radio group's index stands for its field. An index outside the group selects nothing,
// and nothing selected reads back as index -1 before the transform.
enum class RadioMap {
    Index,     // field = index
    Inverted,  // index 0 stands for 1, every other field value for index 1; back: 1 for index 0, else 0
    Offset,    // field = index + offset
};

struct BindLimits {
    int min = 0;
    int max = 0;
    int maxLength = 0;
    int bit = 0;
    RadioMap radio = RadioMap::Index;
    int offset = 0;
};

// An enabling rule other than "all of its buttons checked", given the page; it is evaluated
// again whenever one of the row's enabledWhen buttons is toggled.
using EnableIf = std::function<bool(const TemplatePage&)>;

// One row of a page's table: a control, the field of the model copy it shows, its limits and
// the buttons that must all be checked for it to be enabled (none: always enabled), or the
// buttons that its enableIf rule depends on.
template <class Model>
struct Binding {
    using Field =
        std::variant<std::monostate, std::function<std::int16_t&(Model&)>, std::function<std::uint16_t&(Model&)>,
                     std::function<std::int32_t&(Model&)>, std::function<std::string&(Model&)>>;

    int id;
    BindKind kind;
    Field field;
    BindLimits limits;
    std::vector<int> enabledWhen;
    EnableIf enableIf;
    // A duration row shows an empty field while this holds of the model (an empty field reads
    // back as zero).
    std::function<bool(const Model&)> emptyIf = {};
    // A text row that shares its control with the rows of the other buttons of a radio group
    // (see whileChecked); ids::kNoId for a row of its own control.
    int selectedBy = ids::kNoId;
};

// Rows, written one a line. A field is a data member or a function returning a reference into
// the model, for a nested or computed place:
//   bindFlag<Options>(ids::kCaptureEnable, &Options::captureClipboard),
//   bindRadio<Options>(ids::kCom1, &Options::port, RadioMap::Offset, 1, {ids::kModeAuto}),
//   bindDuration<Form>(ids::kPrimeStarts[d], [d](Form& f) -> Tenths& { return f.entry.primeStart[d]; }, 10,
//                      {ids::kPrimeEnable, ids::kPrimeDayBoxes[d]}),
// A duration is shown as formatDuration writes it and read back by parseDuration, so a field
// left as it was shown gives the value to the second.
template <class Model, class Get>
Binding<Model> bindFlag(int id, Get field, std::vector<int> enabledWhen = {}, EnableIf enableIf = {}) {
    return {id, BindKind::Flag,         std::function<std::int16_t&(Model&)>(field),
            {}, std::move(enabledWhen), std::move(enableIf)};
}
template <class Model, class Get>
Binding<Model> bindRadio(int firstId, Get field, RadioMap map = RadioMap::Index, int offset = 0,
                         std::vector<int> enabledWhen = {}, EnableIf enableIf = {}) {
    BindLimits limits;
    limits.radio = map;
    limits.offset = offset;
    return {firstId, BindKind::Radio,        std::function<std::int16_t&(Model&)>(field),
            limits,  std::move(enabledWhen), std::move(enableIf)};
}
template <class Model, class Get>
Binding<Model> bindBit(int id, Get word, int bit, std::vector<int> enabledWhen = {}, EnableIf enableIf = {}) {
    BindLimits limits;
    limits.bit = bit;
    return {id,     BindKind::Bit,          std::function<std::uint16_t&(Model&)>(word),
            limits, std::move(enabledWhen), std::move(enableIf)};
}
template <class Model, class Get>
Binding<Model> bindText(int id, Get field, int maxLength, std::vector<int> enabledWhen = {}, EnableIf enableIf = {}) {
    BindLimits limits;
    limits.maxLength = maxLength;
    return {id,     BindKind::Text,         std::function<std::string&(Model&)>(field),
            limits, std::move(enabledWhen), std::move(enableIf)};
}
template <class Model, class Get>
Binding<Model> bindInteger(int id, Get field, int min, int max, std::vector<int> enabledWhen = {},
                           EnableIf enableIf = {}) {
    BindLimits limits;
    limits.min = min;
    limits.max = max;
    return {id,     BindKind::Integer,      std::function<std::int16_t&(Model&)>(field),
            limits, std::move(enabledWhen), std::move(enableIf)};
}
template <class Model, class Get>
Binding<Model> bindDuration(int id, Get field, int maxLength, std::vector<int> enabledWhen = {},
                            EnableIf enableIf = {}) {
    BindLimits limits;
    limits.maxLength = maxLength;
    return {id,     BindKind::Duration,     std::function<std::int32_t&(Model&)>(field),
            limits, std::move(enabledWhen), std::move(enableIf)};
}
template <class Model>
Binding<Model> bindControl(int id, std::vector<int> enabledWhen, EnableIf enableIf = {}) {
    return {id, BindKind::Control, {}, {}, std::move(enabledWhen), std::move(enableIf)};
}
// A text row whose field is shown while `button` is checked: the control shows the field of the
// checked button's row, and a button left keeps the control's text in its own row's field.
//   whileChecked(ids::kCom2, bindText<Options>(ids::kComDevice, &Options::com2Device, 254)),
template <class Model>
Binding<Model> whileChecked(int button, Binding<Model> row) {
    row.selectedBy = button;
    return row;
}

// Carries a model copy into a page's controls and back, by its table of rows. Each enabling
// rule is applied when the page is loaded and again whenever one of its buttons is toggled.
template <class Model>
class PageBinding {
public:
    PageBinding(TemplatePage& page, std::vector<Binding<Model>> rows);

    // Controls from the model copy, which the rows of whileChecked also write when their button
    // is left; it must outlive the page.
    void load(Model& model);
    // Checks every bound control; on the first failure a warning names the field and its limit,
    // the focus returns to the field and the model is left as it was. Otherwise writes all values.
    bool store(Model& model, ModalUi& modal) const;
    void applyEnabling() const;

    TemplatePage& page() const { return page_; }
    // Rows whose control is missing from the page or of another kind; they are left alone.
    const std::vector<int>& unboundIds() const { return unbound_; }

private:
    void applyRule(const Binding<Model>& row) const;
    // Whether the row's control shows the row's field now.
    bool shown(const Binding<Model>& row) const {
        return row.selectedBy == ids::kNoId || button(row.selectedBy)->isChecked();
    }
    void loadText(std::size_t i, Model& model);
    void storeText(std::size_t i, Model& model) const;
    // The bytes row i's field stands for now: what storeText writes.
    std::string textBytes(std::size_t i) const;
    bool fits(const Binding<Model>& row) const {
        if (row.selectedBy != ids::kNoId && (row.kind != BindKind::Text || !button(row.selectedBy))) return false;
        switch (row.kind) {
        case BindKind::Flag:
        case BindKind::Bit: return button(row.id) != nullptr;
        case BindKind::Radio: return group(row.id) != nullptr;
        case BindKind::Text:
        case BindKind::Integer:
        case BindKind::Duration: return edit(row.id) != nullptr;
        case BindKind::Control: return page_.control(row.id) != nullptr;
        }
        return false;
    }
    QAbstractButton* button(int id) const { return page_.controlAs<QAbstractButton>(id); }
    QLineEdit* edit(int id) const { return page_.controlAs<QLineEdit>(id); }
    QButtonGroup* group(int firstId) const {
        QAbstractButton* first = button(firstId);
        return first ? first->group() : nullptr;
    }
    void selectRadio(int firstId, int index) const;
    // The message of a failed check of row i, or nothing.
    std::optional<QString> check(std::size_t i) const;

    template <class T>
    static T& get(const Binding<Model>& row, Model& model) {
        return std::get<std::function<T&(Model&)>>(row.field)(model);
    }

    TemplatePage& page_;
    std::vector<Binding<Model>> rows_;
    std::vector<std::pair<QString, std::string>> loadedTexts_;  // per row: the text shown and its bytes
    std::vector<int> unbound_;
    Model* model_ = nullptr;  // as given to load
    bool loading_ = false;
    QObject connections_;
};

template <class Model>
PageBinding<Model>::PageBinding(TemplatePage& page, std::vector<Binding<Model>> rows)
    : page_(page), rows_(std::move(rows)), loadedTexts_(rows_.size()) {
    std::erase_if(rows_, [this](const Binding<Model>& row) {
        const bool bound = fits(row);
        if (!bound) unbound_.push_back(row.id);
        return !bound;
    });
    loadedTexts_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Binding<Model>& row = rows_[i];
        for (int source : row.enabledWhen) {
            if (QAbstractButton* governing = button(source)) {
                QObject::connect(
                    governing, &QAbstractButton::toggled, &connections_, [this, &row](bool) { applyRule(row); });
            }
        }
        if (row.selectedBy == ids::kNoId) continue;
        // A group's button that is left is unchecked before the next one is checked.
        QObject::connect(button(row.selectedBy), &QAbstractButton::toggled, &connections_, [this, i](bool checked) {
            if (loading_ || !model_) return;
            if (checked) {
                loadText(i, *model_);
            } else {
                storeText(i, *model_);
            }
        });
    }
}

template <class Model>
void PageBinding<Model>::loadText(std::size_t i, Model& model) {
    const Binding<Model>& row = rows_[i];
    const std::string& bytes = get<std::string>(row, model);
    edit(row.id)->setText(fieldText(bytes));
    loadedTexts_[i] = {edit(row.id)->text(), bytes};
}

template <class Model>
std::string PageBinding<Model>::textBytes(std::size_t i) const {
    const QString text = edit(rows_[i].id)->text();
    // Text left as it was shown keeps its bytes, so a title that is not UTF-8 survives.
    const auto& [shownText, bytes] = loadedTexts_[i];
    return text == shownText && !shownText.isNull() ? bytes : text.toUtf8().toStdString();
}

template <class Model>
void PageBinding<Model>::storeText(std::size_t i, Model& model) const {
    get<std::string>(rows_[i], model) = textBytes(i);
}

template <class Model>
void PageBinding<Model>::load(Model& model) {
    model_ = &model;
    // The radio groups first: they choose which rows of a shared control show their field.
    loading_ = true;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Binding<Model>& row = rows_[i];
        if (row.selectedBy != ids::kNoId) continue;
        switch (row.kind) {
        case BindKind::Flag: {
            const std::int16_t value = get<std::int16_t>(row, model);
            // A flag beyond 0..2 is shown unchecked.
            button(row.id)->setChecked(value == 1 || value == 2);
            break;
        }
        case BindKind::Radio: {
            const int value = get<std::int16_t>(row, model);
            int index = value;
            if (row.limits.radio == RadioMap::Inverted) index = value == 0 ? 1 : 0;
            if (row.limits.radio == RadioMap::Offset) index = value - row.limits.offset;
            selectRadio(row.id, index);
            break;
        }
        case BindKind::Bit:
            button(row.id)->setChecked(((get<std::uint16_t>(row, model) >> row.limits.bit) & 1u) != 0);
            break;
        case BindKind::Text: loadText(i, model); break;
        case BindKind::Integer: edit(row.id)->setText(QString::number(get<std::int16_t>(row, model))); break;
        case BindKind::Duration:
            edit(row.id)->setText(row.emptyIf && row.emptyIf(model)
                                      ? QString()
                                      : QString::fromStdString(formatDuration(get<std::int32_t>(row, model))));
            break;
        case BindKind::Control: break;
        }
    }
    loading_ = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].selectedBy != ids::kNoId && shown(rows_[i])) loadText(i, model);
    }
    applyEnabling();
}

template <class Model>
bool PageBinding<Model>::store(Model& model, ModalUi& modal) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!shown(rows_[i])) continue;
        if (const std::optional<QString> failure = check(i)) {
            refuseField(*edit(rows_[i].id), *failure, modal);
            return false;
        }
    }
    // A word bound bit by bit is rebuilt from its bits alone.
    for (const Binding<Model>& row : rows_) {
        if (row.kind == BindKind::Bit) get<std::uint16_t>(row, model) = 0;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Binding<Model>& row = rows_[i];
        // A row not shown has its field already: its text was kept when its button was left.
        if (!shown(row)) continue;
        switch (row.kind) {
        case BindKind::Flag: get<std::int16_t>(row, model) = button(row.id)->isChecked() ? 1 : 0; break;
        case BindKind::Radio: {
            QButtonGroup* buttons = group(row.id);
            const int index = buttons ? buttons->checkedId() : -1;
            int value = index;
            if (row.limits.radio == RadioMap::Inverted) value = index == 0 ? 1 : 0;
            if (row.limits.radio == RadioMap::Offset) value = index + row.limits.offset;
            get<std::int16_t>(row, model) = static_cast<std::int16_t>(value);
            break;
        }
        case BindKind::Bit:
            if (button(row.id)->isChecked()) {
                get<std::uint16_t>(row, model) |= static_cast<std::uint16_t>(1u << row.limits.bit);
            }
            break;
        case BindKind::Text: storeText(i, model); break;
        case BindKind::Integer:
            get<std::int16_t>(row, model) = static_cast<std::int16_t>(*parseFieldInteger(edit(row.id)->text()));
            break;
        case BindKind::Duration:
            get<std::int32_t>(row, model) = parseDuration(edit(row.id)->text().toStdString());
            break;
        case BindKind::Control: break;
        }
    }
    return true;
}

template <class Model>
std::optional<QString> PageBinding<Model>::check(std::size_t i) const {
    const Binding<Model>& row = rows_[i];
    switch (row.kind) {
    case BindKind::Text:
    case BindKind::Duration: {
        // Counted in the bytes the settings file holds, which is what its keys read back.
        const QLineEdit* field = edit(row.id);
        const std::size_t bytes =
            row.kind == BindKind::Text ? textBytes(i).size() : static_cast<std::size_t>(field->text().toUtf8().size());
        if (row.limits.maxLength > 0 && bytes > static_cast<std::size_t>(row.limits.maxLength)) {
            return textLengthMessage(field->accessibleName(), row.limits.maxLength);
        }
        return std::nullopt;
    }
    case BindKind::Integer: {
        const QLineEdit* field = edit(row.id);
        const std::optional<int> value = parseFieldInteger(field->text());
        if (!value || *value < row.limits.min || *value > row.limits.max) {
            return integerRangeMessage(field->accessibleName(), row.limits.min, row.limits.max);
        }
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

template <class Model>
void PageBinding<Model>::applyEnabling() const {
    for (const Binding<Model>& row : rows_) applyRule(row);
}

template <class Model>
void PageBinding<Model>::applyRule(const Binding<Model>& row) const {
    if (row.enabledWhen.empty() && !row.enableIf) return;
    bool enabled = true;
    if (row.enableIf) {
        enabled = row.enableIf(page_);
    } else {
        for (int source : row.enabledWhen) {
            const QAbstractButton* governing = button(source);
            enabled = enabled && governing && governing->isChecked();
        }
    }
    if (row.kind == BindKind::Radio) {
        if (QButtonGroup* buttons = group(row.id)) {
            for (QAbstractButton* member : buttons->buttons()) member->setEnabled(enabled);
        }
        return;
    }
    if (QWidget* control = page_.control(row.id)) control->setEnabled(enabled);
}

template <class Model>
void PageBinding<Model>::selectRadio(int firstId, int index) const {
    QButtonGroup* buttons = group(firstId);
    if (!buttons) return;
    if (QAbstractButton* chosen = buttons->button(index)) {
        chosen->setChecked(true);
        return;
    }
    // Nothing selected: an exclusive group cannot uncheck its last button by itself.
    buttons->setExclusive(false);
    for (QAbstractButton* member : buttons->buttons()) member->setChecked(false);
    buttons->setExclusive(true);
}

}  // namespace lm

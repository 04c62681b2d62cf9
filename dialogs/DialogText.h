// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

namespace lm {

// A field's integer: optional blanks, an optional sign, decimal digits, optional blanks, within
// -32768..32767; a zero takes no sign. Nothing for any other text.
std::optional<int> parseFieldInteger(QStringView text);

// Bytes of a stored text shown in a field: UTF-8 where they are UTF-8, Latin-1 otherwise.
QString fieldText(std::string_view bytes);

// The messages of a failed check, naming the field by its accessible name; a text's length is
// counted in the bytes of its UTF-8.
QString integerRangeMessage(const QString& field, int min, int max);
QString textLengthMessage(const QString& field, int maxLength);

class ModalUi;
// A field that failed its check: the warning, then the focus back in the field, its text selected.
void refuseField(QLineEdit& field, const QString& message, ModalUi& modal);

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogText.h"

#include "platform/NumberText.h"
#include "platform/ui/ModalUi.h"
#include "res/StringTable.h"
#include "res/ids/ControlIds.h"

#include <QLineEdit>

#include <cstdint>

namespace lm {
namespace {

constexpr std::int64_t kFieldMin = -32768;
constexpr std::int64_t kFieldMax = 32767;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> parseFieldInteger(QStringView text) {
    // Anything outside Latin-1 cannot be part of a number; it turns into a '?' that fails below.
    const QByteArray latin1 = text.toLatin1();
    const SignedDigits number = skipSpaceAndSign(std::string_view(latin1.constData(), latin1.size()));
    std::size_t digits = 0;
    while (digits < number.rest.size() && isDigit(number.rest[digits])) ++digits;
    if (digits == 0) return std::nullopt;
    for (const char c : number.rest.substr(digits)) {
        if (!isCSpace(c)) return std::nullopt;
    }
    // Relies on rest being the tail of latin1: for " -12 " it is "12 ", so it starts at 5 - 3 = 2
    // and the byte before it is the minus.
    const auto restStart = static_cast<qsizetype>(latin1.size() - number.rest.size());
    const bool hasSign = restStart > 0 && (latin1[restStart - 1] == '-' || latin1[restStart - 1] == '+');
    const auto magnitude = static_cast<std::int64_t>(leadingDigitsValue(number.rest.substr(0, digits)).held);
    if (magnitude == 0 && hasSign) return std::nullopt;
    const std::int64_t value = number.negative ? -magnitude : magnitude;
    // Tested after the sign is applied, since 32768 is allowed only with a minus.
    if (value < kFieldMin || value > kFieldMax) return std::nullopt;
    return static_cast<int>(value);
}

QString fieldText(std::string_view bytes) {
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString utf8 = QString::fromUtf8(raw);
    // Bytes that are not UTF-8 decode to U+FFFD and encode back differently: a lone 0xE9 returns
    // as three bytes, so Latin-1 is used.
    if (utf8.toUtf8() == raw) return utf8;
    return QString::fromLatin1(raw);
}

QString integerRangeMessage(const QString& field, int min, int max) {
    return QStringLiteral("\u201C%1\u201D takes a whole number from %2 to %3.").arg(field).arg(min).arg(max);
}

QString textLengthMessage(const QString& field, int maxLength) {
    return QStringLiteral(
               "\u201C%1\u201D takes no more than %2 bytes; a character beyond plain ASCII takes two to four.")
        .arg(field)
        .arg(maxLength);
}

void refuseField(QLineEdit& field, const QString& message, ModalUi& modal) {
    modal.showWarning(QString::fromStdString(loadString(ids::kTitleString)), message);
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

}  // namespace lm

#include "DialogText.h"

namespace lm {
namespace {

constexpr int kFieldMin = -32768;
constexpr int kFieldMax = 32767;

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

}  // namespace

std::optional<int> parseFieldInteger(QStringView text) {
    qsizetype at = 0;
    const qsizetype end = text.size();
    while (at < end && isBlank(text[at])) ++at;
    bool negative = false;
    bool hasSign = false;
    if (at < end && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
        negative = text[at] == QLatin1Char('-');
        hasSign = true;
        ++at;
    }
    const qsizetype digitsStart = at;
    int magnitude = 0;
    while (at < end && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9')) {
        magnitude = magnitude * 10 + (text[at].unicode() - '0');
        if (magnitude > -kFieldMin) return std::nullopt;  // stops before the sum can overflow
        ++at;
    }
    if (at == digitsStart) return std::nullopt;
    while (at < end && isBlank(text[at])) ++at;
    if (at != end) return std::nullopt;
    if (magnitude == 0 && hasSign) return std::nullopt;
    const int value = negative ? -magnitude : magnitude;
    if (value < kFieldMin || value > kFieldMax) return std::nullopt;
    return value;
}

QString fieldText(std::string_view bytes) {
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString utf8 = QString::fromUtf8(raw);
    if (utf8.toUtf8() == raw) return utf8;
    return QString::fromLatin1(raw);
}

QString integerRangeMessage(const QString& field, int min, int max) {
    return QStringLiteral("\u201C%1\u201D takes a whole number from %2 to %3.").arg(field).arg(min).arg(max);
}

QString textLengthMessage(const QString& field, int maxLength) {
    return QStringLiteral("\u201C%1\u201D takes no more than %2 characters.").arg(field).arg(maxLength);
}

}  // namespace lm

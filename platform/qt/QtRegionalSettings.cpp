// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtRegionalSettings.h"

#include <QStringList>

namespace lm {

namespace {

// Longer runs, "ddd" and "dddd", are weekday names, which fieldFor drops.
constexpr qsizetype kLongestNumericDay = 2;
constexpr qsizetype kLongestNumericMonth = 2;
constexpr qsizetype kLongestShortYear = 3;
// Month, day and two-digit year with leading zeros, as where no regional choice was made.
constexpr const char* kFallbackPattern = "MM/dd/yy";
constexpr char kFallbackSeparator = '/';

// A run of one pattern letter as it is written in the rewritten pattern; empty to drop it.
QString fieldFor(QChar letter, qsizetype length) {
    switch (letter.unicode()) {
    case 'd': return length <= kLongestNumericDay ? QString(length, letter) : QString();
    // "M" stays as it is, while "MMM" and "MMMM" are cut to "MM".
    case 'M': return QString(qMin(length, kLongestNumericMonth), letter);
    case 'y': return length <= kLongestShortYear ? QStringLiteral("yy") : QStringLiteral("yyyy");
    default: return {};
    }
}

// The bounds keep the separator to one printable ASCII character, so it is also a single byte once
// converted to std::string.
bool isPunctuationSeparator(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F && !c.isLetterOrNumber(); }

}  // namespace

QtRegionalSettings::QtRegionalSettings(const QLocale& locale)
    : date_(withFallbacks(locale.language() == QLocale::C ? DatePattern{}
                                                          : rewrite(locale.dateFormat(QLocale::ShortFormat)))) {}

// The two members are filled independently: a format with a single field keeps its pattern and
// still gets "/" as separator.
QtRegionalSettings::DatePattern QtRegionalSettings::withFallbacks(DatePattern rewritten) {
    if (rewritten.pattern.empty()) rewritten.pattern = kFallbackPattern;
    if (rewritten.separator.empty()) rewritten.separator.assign(1, kFallbackSeparator);
    return rewritten;
}

QtRegionalSettings::DatePattern QtRegionalSettings::rewrite(const QString& qtFormat) {
    QStringList fields;
    QString usedLetters;
    QChar separator;
    // Between two fields a punctuation mark wins over a space ("yy. M. d." uses ".").
    QChar punctuationSinceField;
    bool spaceSinceField = false;
    bool quoted = false;

    // Each pass consumes one run of equal field letters or one other character. "dddd, d. MMMM
    // yyyy" becomes "d.MM.yyyy": the weekday is dropped, and the "." between day and month settles
    // the separator.
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        qsizetype runEnd = i + 1;
        // A doubled quote toggles twice and so leaves the state as it was.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && QStringLiteral("dMy").contains(c)) {
            while (runEnd < qtFormat.size() && qtFormat[runEnd] == c) ++runEnd;
            const QString field = fieldFor(c, runEnd - i);
            // A dropped or repeated field does not clear the marks seen so far, so they still
            // count for the next field that is kept.
            if (!field.isEmpty() && !usedLetters.contains(c)) {
                // The first gap with a usable mark decides; a gap without one leaves separator
                // null and the next gap is tried.
                if (!fields.isEmpty() && separator.isNull())
                    separator = !punctuationSinceField.isNull() ? punctuationSinceField
                                : spaceSinceField               ? QLatin1Char(' ')
                                                                : QChar();
                fields.append(field);
                usedLetters.append(c);
                punctuationSinceField = QChar();
                spaceSinceField = false;
            }
        } else if (!quoted && c == QLatin1Char(' ')) {
            spaceSinceField = true;
        } else if (!quoted && punctuationSinceField.isNull() && isPunctuationSeparator(c)) {
            punctuationSinceField = c;
        }
        i = runEnd;
    }

    // The empty pattern is what makes withFallbacks put in the default one.
    if (fields.isEmpty()) return {};
    const QString separatorText = separator.isNull() ? QString() : QString(separator);
    return {fields.join(separatorText).toStdString(), separatorText.toStdString()};
}

}  // namespace lm

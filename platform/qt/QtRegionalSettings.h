// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QString>

#include <string>

namespace lm {

// The locale's short date format, rewritten in the pattern letters d, M and y. The C and POSIX
// locales make no regional choice of their own and give "MM/dd/yy" with "/".
class QtRegionalSettings : public RegionalSettings {
public:
    struct DatePattern {
        std::string pattern;    // as "M/d/yy"; empty when the format has no date field
        std::string separator;  // one character; empty when none is usable
    };

    QtRegionalSettings() : QtRegionalSettings(QLocale::system()) {}
    explicit QtRegionalSettings(const QLocale& locale);

    std::string shortDatePattern() const override { return date_.pattern; }
    std::string dateSeparator() const override { return date_.separator; }

    // Keeps the day, month and year fields of a QLocale date format, in their order, joined by
    // the first ASCII punctuation mark (else a space) found between two of them. Weekday names and
    // quoted text are dropped; month names become "MM".
    static DatePattern rewrite(const QString& qtFormat);
    // What the log can use: "MM/dd/yy" for a pattern without date fields, "/" for a missing
    // separator.
    static DatePattern withFallbacks(DatePattern rewritten);

private:
    DatePattern date_;
};

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtRegionalSettings.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// What Qt's locale data gives for the short date format, and what the program then sees.
TEST(QtRegionalSettings, LocalesShortDateInTheOldLetters) {
    const struct {
        const char* locale;
        const char* qtFormat;
        const char* pattern;
        const char* separator;
    } cases[] = {
        {"en_US", "M/d/yy", "M/d/yy", "/"},
        {"de_DE", "dd.MM.yy", "dd.MM.yy", "."},
        {"sv_SE", "yyyy-MM-dd", "yyyy-MM-dd", "-"},
        {"fr_FR", "dd/MM/yyyy", "dd/MM/yyyy", "/"},
        {"ja_JP", "yyyy/MM/dd", "yyyy/MM/dd", "/"},
        {"ko_KR", "yy. M. d.", "yy.M.d", "."},
        {"hu_HU", "yyyy. MM. dd.", "yyyy.MM.dd", "."},
        {"bg_BG", "d.MM.yy 'г'.", "d.MM.yy", "."},
        {"ar_EG", "d\u200F/M\u200F/yyyy", "d/M/yyyy", "/"},  // right-to-left marks skipped
        // The C and POSIX locales make no regional choice: the log writes 12/22/26, not 22 12 26.
        {"C", "d MMM yyyy", "MM/dd/yy", "/"},
        {"POSIX", "d MMM yyyy", "MM/dd/yy", "/"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        ASSERT_EQ(locale.dateFormat(QLocale::ShortFormat), QString::fromUtf8(c.qtFormat)) << c.locale;
        const QtRegionalSettings settings(locale);
        EXPECT_EQ(settings.shortDatePattern(), c.pattern) << c.locale;
        EXPECT_EQ(settings.dateSeparator(), c.separator) << c.locale;
    }
}

TEST(QtRegionalSettings, RewriteKeepsOnlyNumericDateFields) {
    const struct {
        const char* qtFormat;
        const char* pattern;
        const char* separator;
    } cases[] = {
        {"dddd, d MMMM yyyy", "d MM yyyy", " "},  // weekday dropped, month name as a number
        {"ddd d/M/yy", "d/M/yy", "/"},
        {"'Day' d.M.'of' yyyy", "d.M.yyyy", "."},  // quoted text is no separator
        {"yyyyMMdd", "yyyyMMdd", ""},
        {"MM/yy", "MM/yy", "/"},
        {"d/d/M", "d/M", "/"},  // a repeated field counts once
        {"y.M.d", "yy.M.d", "."},
        {"HH:mm", "", ""},
        {"dddd", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto rewritten = QtRegionalSettings::rewrite(QString::fromUtf8(c.qtFormat));
        EXPECT_EQ(rewritten.pattern, c.pattern) << c.qtFormat;
        EXPECT_EQ(rewritten.separator, c.separator) << c.qtFormat;
    }
}

TEST(QtRegionalSettings, AFormatWithoutDateFieldsOrSeparatorFallsBack) {
    const struct {
        const char* qtFormat;
        const char* pattern;
        const char* separator;
    } cases[] = {
        {"HH:mm", "MM/dd/yy", "/"},
        {"yyyyMMdd", "yyyyMMdd", "/"},  // the order stays the locale's
        {"d-M-yy", "d-M-yy", "-"},
    };
    for (const auto& c : cases) {
        const auto usable =
            QtRegionalSettings::withFallbacks(QtRegionalSettings::rewrite(QString::fromUtf8(c.qtFormat)));
        EXPECT_EQ(usable.pattern, c.pattern) << c.qtFormat;
        EXPECT_EQ(usable.separator, c.separator) << c.qtFormat;
    }
}

}  // namespace
}  // namespace lm

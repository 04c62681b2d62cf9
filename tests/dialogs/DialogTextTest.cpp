// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogText.h"

#include <gtest/gtest.h>

#include <optional>

namespace lm {
namespace {

// Checks the two conversions behind a dialog's text fields: parseFieldInteger, which yields a
// number or nullopt, and fieldText, which turns stored bytes into a QString. The cases share no
// state, so they can be reordered or extended freely.
TEST(FieldInteger, AcceptsBlanksSignAndDigitsWithinSixteenBits) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c : {
             Case{"0", 0},
             Case{"42", 42},
             Case{"  7  ", 7},
             Case{"\t-12\t", -12},
             Case{"+9", 9},
             Case{"007", 7},
             Case{"32767", 32767},
             Case{"-32768", -32768},
             Case{"32768", std::nullopt},
             Case{"-32769", std::nullopt},
             Case{"99999999999999999999", std::nullopt},
             Case{"-0", std::nullopt},
             Case{"+0", std::nullopt},
             Case{"-000", std::nullopt},
             Case{"", std::nullopt},
             Case{"   ", std::nullopt},
             Case{"-", std::nullopt},
             Case{"1 2", std::nullopt},
             Case{"12a", std::nullopt},
             Case{"abc", std::nullopt},
             Case{"- 5", std::nullopt},
             Case{"1.5", std::nullopt},
         }) {
        // A mismatch does not stop the loop, and the quotes in the message make blanks and tabs
        // around the text visible.
        EXPECT_EQ(parseFieldInteger(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    }
}

// E9 alone is an incomplete UTF-8 sequence, so that case falls back to Latin-1, whereas C3 A9 is
// valid and becomes one character.
TEST(FieldText, ShowsUtf8AsItIsAndOtherBytesAsLatin1) {
    EXPECT_EQ(fieldText("Home"), QStringLiteral("Home"));
    EXPECT_EQ(fieldText("Caf\xC3\xA9"), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(fieldText("Caf\xE9"), QString(QStringLiteral("Caf")) + QChar(0xE9));
    EXPECT_EQ(fieldText(""), QString());
}

}  // namespace
}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/CommandLine.h"
#include "tests/support/CommandLinePrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

// Runs parseCommandLine over a table of texts and checks the launch flag and entry number it
// reads. An L of either case at the start sets the flag; a number may follow, with blanks before
// it and a sign. Reading stops at the first character that does not fit, and without digits the
// number is 0. Numbers too large are held at 2147483647 or its negative.
struct LineCase {
    std::string text;
    bool launch;
    std::int32_t entryNumber;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LineCase.
void PrintTo(const LineCase& c, std::ostream* os) { test::printCommandLine(c.text, os); }

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsLaunchFlagAndEntryNumber) {
    const CommandLine line = parseCommandLine(GetParam().text);
    EXPECT_EQ(line.launch, GetParam().launch);
    EXPECT_EQ(line.entryNumber, GetParam().entryNumber);
}

// "3L" gives 3 without the flag, since the L comes after the number, and "L L" gives 0 because the
// second L is no digit. The literal ending in \xFF is split before the 5, which would otherwise be
// read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest,
                         ::testing::Values(LineCase{"", false, 0}, LineCase{"3", false, 3}, LineCase{"L3", true, 3},
                                           LineCase{"l 3", true, 3}, LineCase{"L", true, 0},
                                           LineCase{"  +7x", false, 7}, LineCase{"L-5", true, -5},
                                           LineCase{"L L", true, 0}, LineCase{"--", false, 0}, LineCase{"3L", false, 3},
                                           LineCase{"x3", false, 0}, LineCase{"99999999999", false, 2147483647},
                                           LineCase{"-99999999999", false, -2147483647},
                                           LineCase{"\xC3\xA9\xFF"
                                                    "5",
                                                    false, 0},
                                           LineCase{std::string(300, '9'), false, 2147483647}),
                         [](const ::testing::TestParamInfo<LineCase>& param) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, which texts such as "" or "--" are not, so the index
                             // is passed along with the text.
                             return test::commandLineCaseName(param.index, param.param.text);
                         });

}  // namespace
}  // namespace lm

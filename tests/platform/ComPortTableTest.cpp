// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/ComPortTable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Checks the table that turns a zero-based port index into an I/O base address, first with its
// built-in defaults, then read from ttyS<n>/port files below a given root. A missing or unusable
// entry falls back to its own default.
TEST(ComPortTable, DefaultsAreTheClassicAddresses) {
    const ComPortTable table;
    EXPECT_EQ(table.base(0), 0x3F8);
    EXPECT_EQ(table.base(1), 0x2F8);
    EXPECT_EQ(table.base(2), 0x3E8);
    EXPECT_EQ(table.base(3), 0x2E8);
    // The status address is the base plus 6: 0x2F8 gives 0x2FE.
    EXPECT_EQ(table.modemStatusAddress(1), 0x2FEU);
    EXPECT_EQ(table.modemStatusAddress(3), 0x2EEU);
    // Indexes outside 0 to 3 give 0.
    EXPECT_EQ(table.base(-1), 0);
    EXPECT_EQ(table.base(4), 0);
}

TEST(ComPortTable, ReadsTheKernelsAddressesAndKeepsDefaultsForTheRest) {
    const test::TempDir dir;
    dir.write("ttyS0/port", "0x3F8\n");
    dir.write("ttyS1/port", "0x00002e0\n");
    // ttyS2 is missing
    dir.write("ttyS3/port", "0x2f0");
    const ComPortTable table = ComPortTable::read(dir.path().string());
    EXPECT_EQ(table.base(0), 0x3F8);
    EXPECT_EQ(table.base(1), 0x2E0);
    EXPECT_EQ(table.base(2), 0x3E8);
    EXPECT_EQ(table.base(3), 0x2F0);
    EXPECT_EQ(table.modemStatusAddress(1), 0x2E6U);
}

TEST(ComPortTable, UnusableTextKeepsTheDefault) {
    // 0x10000 is one past the largest 16-bit address, and 0x3F8z shows that trailing characters
    // spoil the whole text.
    for (const char* text :
         {"", "0x", "0x0", "0", "garbage", "0x3F8z", "0x10000", "0xFFFFFFFFFFFFFFFFFFFF", "-0x3F8"}) {
        const test::TempDir dir;
        dir.write("ttyS1/port", text);
        EXPECT_EQ(ComPortTable::read(dir.path().string()).base(1), 0x2F8) << text;
    }
    const ComPortTable missingRoot = ComPortTable::read("no/such/directory");
    EXPECT_EQ(missingRoot.base(0), 0x3F8);
}

}  // namespace
}  // namespace lm

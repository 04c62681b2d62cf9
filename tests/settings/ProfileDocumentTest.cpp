// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProfileDocument.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Keys added to an earlier section move every later line down: the later sections and their
// keys must still be found, read and replaced in place, and a repeated section name still
// means its first section.
TEST(ProfileDocument, WritesIntoEarlierSectionsKeepLaterKeysInPlace) {
    ProfileDocument document =
        ProfileDocument::parse("; top\r\n[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n; note\r\n[a]\r\nk=3\r\n");
    document.write("A", "New", "x");
    document.write("A", "Other", "y");
    EXPECT_EQ(document.readString("B", "K", "", 10), "2");
    document.write("b", "k", "20");
    document.write("B", "Added", "z");
    document.write("C", "k", "4");
    document.write("C", "k", "40");
    document.write("A", "new", "x2");
    EXPECT_EQ(document.readString("a", "k", "", 10), "1") << "the first of two sections named alike";
    EXPECT_EQ(document.readString("C", "K", "", 10), "40");
    EXPECT_EQ(document.serialize(),
              "; top\r\n[A]\r\nk=1\r\nNew=x2\r\nOther=y\r\n\r\n[B]\r\nk=20\r\n; note\r\nAdded=z\r\n[a]\r\nk=3\r\n"
              "[C]\r\nk=40\r\n");

    // A removal puts the rest together again; later writes find their places as before.
    document.removeKey("A", "Other");
    document.removeSection("B");
    document.write("A", "Last", "1");
    EXPECT_EQ(document.serialize(), "; top\r\n[A]\r\nk=1\r\nNew=x2\r\nLast=1\r\n\r\n[a]\r\nk=3\r\n[C]\r\nk=40\r\n");
    EXPECT_FALSE(document.hasKey("B", "k"));
    EXPECT_TRUE(document.hasKey("c", "K"));
}

}  // namespace
}  // namespace lm

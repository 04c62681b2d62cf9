// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every reference case of the profile fixtures through the document and the file store,
// each operation on the file as it is on disk.
#include "settings/FileStore.h"
#include "settings/ProfileDocument.h"
#include "settings/ProfileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

namespace lm {
namespace {

namespace fs = std::filesystem;

// Cases in which the reference rewrites every line of the file on any change; this program
// keeps the lines it does not change, so those cases compare without blank lines and blanks.
const char* const kNormalizedCases[] = {"write-append-key-blank-lines", "write-normalizes-file"};

// Empty when the folder is missing: the listing of the tests must not end in an exception,
// the test below reports it.
std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, the iterator of a folder that cannot be opened equals the end iterator,
    // so the loop does not run and the list stays empty.
    for (const auto& entry : fs::directory_iterator(LINKMETER_PROFILE_FIXTURES, error)) {
        if (entry.is_directory(error)) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// Reports a missing or empty fixture folder. The parameterized suite below would have no tests
// then and so could not fail by itself.
TEST(ProfileFixtures, TheReferenceCasesAreThere) {
    EXPECT_TRUE(fs::is_directory(LINKMETER_PROFILE_FIXTURES)) << LINKMETER_PROFILE_FIXTURES << " is missing";
    EXPECT_FALSE(caseNames().empty()) << "no reference case in " << LINKMETER_PROFILE_FIXTURES;
}

// A field of ops.txt; nullopt for the NULL pointer "\0".
std::optional<std::string> unescape(const std::string& field) {
    // Only the whole field means null. An empty field is an empty string, which the write
    // operation treats differently.
    if (field == "\\0") return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        switch (field[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        // The character after the backslash is taken literally, so a doubled backslash gives one.
        // Both are consumed together: two backslashes followed by t give a backslash and a t, not
        // a tab.
        default: out += field[i]; break;
        }
    }
    return out;
}

// Puts a value on one line of the results text, where tabs and line ends separate fields and
// records. Other control bytes become hex, 0x1b giving \x1b, and bytes from 0x80 up pass
// unchanged.
std::string escape(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xe9 is negative; without the cast it would pass
        // the test for control bytes and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else if (byte < 0x20 || byte == 0x7f) out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
        else out += c;
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline does not report an empty part after the last separator. Adding it keeps a trailing
    // empty field, so "a" and a tab give two fields. An empty text gives no parts.
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

std::string withLfOnly(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR is content and must still compare
        // unequal.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// Without blank lines, and without the blanks around section names, keys and values.
std::string withoutLayout(const std::string& text) {
    std::string out;
    for (const std::string& raw : split(withLfOnly(text), '\n')) {
        std::string_view line = trimBlanks(raw);
        if (line.empty()) continue;
        std::string normal;
        // Both brackets are checked, so the line has at least two characters and size() - 2 cannot
        // wrap around.
        if (line.front() == '[' && line.back() == ']') {
            normal = "[" + std::string(trimBlanks(line.substr(1, line.size() - 2))) + "]";
        } else if (line.front() != ';' && line.find('=') != std::string_view::npos) {
            // The first equals sign ends the key; later ones belong to the value. "k = a = b"
            // becomes "k=a = b", its inner blanks kept.
            const std::size_t equals = line.find('=');
            normal = std::string(trimBlanks(line.substr(0, equals))) + "=" +
                     std::string(trimBlanks(line.substr(equals + 1)));
        } else {
            normal = std::string(line);
        }
        out += normal + "\n";
    }
    return out;
}

// Any status other than read gives an empty document, so a case without an input file starts from
// nothing and its first write creates the file.
ProfileDocument loadFrom(const FileStore& store, const std::string& path) {
    const FileStore::ReadResult file = store.read(path);
    return file.status == FileStore::ReadStatus::read ? ProfileDocument::parse(file.bytes) : ProfileDocument{};
}

class ProfileFixture : public ::testing::TestWithParam<std::string> {};

// Replays one case folder. ops.txt has one operation per line with tab-separated fields: the
// operation, section, key, a default or value, and for read also a size. Read results are
// collected as text and compared at the end, followed by the file left on disk.
TEST_P(ProfileFixture, MatchesReference) {
    const fs::path folder = fs::path(LINKMETER_PROFILE_FIXTURES) / GetParam();
    test::TempDir dir;
    const std::string path = dir.file("case.ini");
    if (fs::exists(folder / "input.ini")) {
        fs::copy_file(folder / "input.ini", path);
        // The reference copy may be read-only; the file under test is the user's own.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }

    FileStore store;
    std::string results;
    for (const std::string& line : split(test::readBytes((folder / "ops.txt").string()), '\n')) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = split(line, '\t');
        ASSERT_GE(fields.size(), 4u) << line;
        const std::optional<std::string> section = unescape(fields[1]);
        const std::optional<std::string> key = unescape(fields[2]);
        const std::optional<std::string> third = unescape(fields[3]);
        ProfileDocument document = loadFrom(store, path);
        if (fields[0] == "read") {
            ASSERT_EQ(fields.size(), 5u) << line;
            const std::string value = document.readString(*section, *key, third.value_or(""), std::stoul(fields[4]));
            // The size is taken before escaping, so a tab counts as one character although it is
            // printed as two.
            results += "read\t" + std::to_string(value.size()) + "\t" + escape(value) + "\n";
        } else if (fields[0] == "readint") {
            results += "readint\t" + std::to_string(document.readInt(*section, *key, std::stoi(*third))) + "\n";
        } else {
            ASSERT_EQ(fields[0], "write") << line;
            // A null key removes the section whatever the value is, so it is tested first. A null
            // value removes the key, while an empty value is written.
            if (!key) {
                document.removeSection(*section);
            } else if (!third) {
                document.removeKey(*section, *key);
            } else {
                document.write(*section, *key, *third);
            }
            // An operation that changes nothing must not touch the disk; otherwise removing a key
            // from a missing file would create one, and expected-output.missing would not hold.
            // replace gives an empty string on success.
            if (document.modified()) {
                ASSERT_EQ(store.replace(path, document.serialize()), "");
            }
        }
    }
    EXPECT_EQ(results, test::readBytes((folder / "expected-results.txt").string()));

    // This marker means that no file may exist after the operations, so there is no expected
    // content to compare.
    if (fs::exists(folder / "expected-output.missing")) {
        EXPECT_FALSE(fs::exists(path));
        return;
    }
    ASSERT_TRUE(fs::exists(path));
    const std::string expected = test::readBytes((folder / "expected-output.ini").string());
    const std::string actual = test::readBytes(path);
    const bool normalized =
        std::find(std::begin(kNormalizedCases), std::end(kNormalizedCases), GetParam()) != std::end(kNormalizedCases);
    if (normalized) {
        EXPECT_EQ(withoutLayout(actual), withoutLayout(expected));
    } else {
        EXPECT_EQ(withLfOnly(actual), withLfOnly(expected));
    }
}

// Without cases the test above fails; the suite itself then has nothing to run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProfileFixture);
// The names are collected when the suite is instantiated, before any test runs, which is why
// caseNames must cope with a missing folder.
INSTANTIATE_TEST_SUITE_P(Reference, ProfileFixture, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             // Test names may not contain dashes, so write-normalizes-file runs as
                             // write_normalizes_file. Names must also be unique, so two folders
                             // may not differ in just this character.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace lm

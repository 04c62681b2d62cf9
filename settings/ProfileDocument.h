// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// A settings file in the profile ("INI") format, held in memory with the reading and writing
// rules of the Windows profile functions. Every line keeps its exact bytes and line end, so a
// line that no write touches is written back as it was read.
//
// The text is held once, as read; lines are offsets into it, and the sections and keys are
// found through sorted tables of name hashes, so a document costs a few times its file's size.
// Lines that writes change or add keep their text in a second buffer.
class ProfileDocument {
public:
    ProfileDocument();
    // A UTF-8 byte-order mark at the start is kept apart: it is no part of the first line,
    // and serialize writes it back.
    static ProfileDocument parse(std::string_view bytes);
    // The same, keeping the bytes themselves instead of a copy.
    static ProfileDocument parseOwned(std::string&& bytes);
    std::string serialize() const;

    // The value of key in section, without its surrounding blanks and one pair of matching
    // quotes; fallback (without trailing spaces) when the key is absent. At most
    // bufferSize - 1 characters, as a read buffer of that size would hold.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback,
                           std::size_t bufferSize) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    // Like readInt, but a value beyond lowest .. highest is brought to the nearer bound
    // instead of wrapping.
    std::int32_t readIntClamped(std::string_view section, std::string_view key, std::int32_t fallback,
                                std::int32_t lowest, std::int32_t highest) const;
    // fallback when the key is absent or its value empty.
    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

    // Replaces the value in place (keeping the key's spelling) or appends the key to its
    // section, creating the section at the end of the file.
    void write(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    // Some write changed the text since parse.
    bool modified() const { return modified_; }
    // The text now stands on disk: later writes count as modifications again.
    void markSaved() { modified_ = false; }

private:
    enum class LineEnd : std::uint8_t { none, lf, crlf, cr };
    static constexpr std::uint32_t kNoHeader = UINT32_MAX;
    static constexpr std::uint32_t kNotFound = UINT32_MAX;

    // 8 bytes a line: where its text starts, its length, its line end and which buffer holds it.
    struct Line {
        std::uint32_t offset = 0;
        std::uint32_t info = 0;
    };
    // The lines of section i run from its header (the text before the first section has none)
    // to the header of section i + 1.
    struct Section {
        std::uint32_t header = kNoHeader;
        std::uint32_t contentEnd = 0;  // one past its last non-blank line
    };
    struct SectionRef {
        std::uint32_t hash;
        std::uint32_t section;
    };
    struct KeyRef {
        std::uint32_t hash;
        std::uint32_t section;
        std::uint32_t line;  // counted from the section's first line, which no write moves
    };

    static Line makeLine(std::uint32_t offset, std::size_t length, LineEnd end, bool added);
    static std::size_t lengthOf(Line line);
    static LineEnd endOf(Line line);
    static void setEnd(Line& line, LineEnd end);
    static std::string_view endText(LineEnd end);

    std::string_view textOf(Line line) const;
    std::string_view textOf(std::uint32_t line) const { return textOf(lines_[line]); }
    Line addText(std::string_view text, LineEnd end);
    void index();
    std::uint32_t firstLine(std::uint32_t section) const;
    std::uint32_t endLine(std::uint32_t section) const;
    std::uint32_t findSection(std::string_view name) const;
    // The first line holding key in section, or kNotFound.
    std::uint32_t findKeyLine(std::uint32_t section, std::string_view key) const;
    std::string_view valueOf(std::string_view section, std::string_view key, bool& found) const;
    void insertLine(std::uint32_t section, std::uint32_t at, Line line);
    void terminate(std::uint32_t line);
    void rebuildWithout(std::uint32_t begin, std::uint32_t end);

    std::string text_;   // the bytes as parsed
    std::string added_;  // the text of lines written since
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::vector<SectionRef> sectionRefs_;  // parsed sections, sorted
    std::vector<std::uint32_t> addedSections_;
    std::vector<KeyRef> keyRefs_;  // keys of parsed lines, sorted
    std::vector<KeyRef> addedKeys_;
    LineEnd lineEnd_;
    bool byteOrderMark_ = false;
    bool modified_ = false;
};

}  // namespace lm

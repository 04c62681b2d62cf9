#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lm {

// A settings file in the profile ("INI") format, held in memory with the reading and writing
// rules of the Windows profile functions. Every line keeps its exact bytes and line end, so a
// line that no write touches is written back as it was read.
class ProfileDocument {
public:
    ProfileDocument();
    // A UTF-8 byte-order mark at the start is kept apart: it is no part of the first line,
    // and serialize writes it back.
    static ProfileDocument parse(std::string_view bytes);
    std::string serialize() const;

    // The value of key in section, without its surrounding blanks and one pair of matching
    // quotes; fallback (without trailing spaces) when the key is absent. At most
    // bufferSize - 1 characters, as a read buffer of that size would hold.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback,
                           std::size_t bufferSize) const;
    bool hasKey(std::string_view section, std::string_view key) const;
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
    struct Line {
        std::string text;
        LineEnd end = LineEnd::none;
    };
    struct Section {
        std::optional<Line> header;  // absent for the text before the first section
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keys;  // lower-case name: first line with it
        std::size_t contentEnd = 0;                          // one past the last non-blank line
    };

    static std::string_view endText(LineEnd end);
    void addLine(Line line);
    static void indexSection(Section& section);
    void rebuildSectionIndex();
    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    static const Line* findKeyLine(const Section& section, std::string_view key);
    Line* lastLine();
    void terminate(Line* line) const;

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // lower-case name: first section
    LineEnd lineEnd_;
    bool byteOrderMark_ = false;
    bool modified_ = false;
};

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProfileDocument.h"

#include "settings/ProfileText.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace lm {

namespace {

// A new file takes the host's line end; an existing file keeps the one of its first line.
#ifdef _WIN32
constexpr bool kNewFileUsesCrLf = true;
#else
constexpr bool kNewFileUsesCrLf = false;
#endif

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Line info: the length in the low bits, then the line end, then which buffer. The file store
// reads no settings file beyond 64 MB, well inside the length's 28 bits.
constexpr std::uint32_t kLengthBits = 28;
constexpr std::uint32_t kLengthMask = (std::uint32_t{1} << kLengthBits) - 1;
constexpr std::uint32_t kEndShift = kLengthBits;
constexpr std::uint32_t kEndMask = 3;
// Bit 30 lies just above the two line end bits, 28 and 29, so the three parts do not overlap.
constexpr std::uint32_t kAddedBit = std::uint32_t{1} << 30;

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// The name runs from the first "[" to the last "]", and what follows is ignored: "[a]b] x" gives
// "a]b". The result is a view into text.
std::optional<std::string_view> sectionName(std::string_view text) {
    const std::string_view line = trimBlanks(text);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.rfind(']');
    if (close == 0 || close == std::string_view::npos) return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

// Comment lines (";") and lines without "=" hold no value.
std::optional<KeyValue> keyValue(std::string_view text) {
    const std::string_view line = trimBlanks(text);
    if (line.empty() || line.front() == ';') return std::nullopt;
    // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyValue{trimBlanks(line.substr(0, equals)), trimBlanks(line.substr(equals + 1))};
}

// FNV-1a of the name as the lookups compare it: ASCII letters in lower case.
std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The lookups compare hashes before equalsIgnoringCase sees a name, so spellings that
        // differ only in ASCII case must hash alike or the name would not be found.
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(lower)) * 16777619u;
    }
    return hash;
}

std::string_view withoutQuotes(std::string_view value) {
    // Removes one matching pair only. A lone quote character or a pair of different quotes stays
    // part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

std::string_view withoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string cutToBuffer(std::string_view text, std::size_t bufferSize) {
    // bufferSize counts a terminator, as in a C buffer: 255 keeps up to 254 characters, and 0 or 1
    // gives an empty string.
    const std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    return std::string(text.substr(0, limit));
}

// A value holds no line break: it would end the line and start another one.
std::string singleLineValue(std::string_view value) {
    std::string out(trimBlanks(value));
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    // Trimmed again, since a break at either end may just have become a space.
    return std::string(trimBlanks(out));
}

}  // namespace

ProfileDocument::ProfileDocument() : lineEnd_(kNewFileUsesCrLf ? LineEnd::crlf : LineEnd::lf) {
    // Section 0 stands for the lines before the first header. It has no name and is in no lookup
    // table, so keys there are kept in the file but cannot be read or written by name.
    sections_.push_back(Section{kNoHeader, 0});
}

ProfileDocument ProfileDocument::parse(std::string_view bytes) { return parseOwned(std::string(bytes)); }

// Lines and tables hold offsets and numbers rather than views, so they stay valid when the
// document, and its text with it, is moved.
ProfileDocument ProfileDocument::parseOwned(std::string&& bytes) {
    ProfileDocument document;
    document.text_ = std::move(bytes);
    document.index();
    return document;
}

// Splits text_ into lines and builds the tables of sections and keys.
void ProfileDocument::index() {
    const std::string_view bytes = text_;
    std::size_t start = 0;
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        // The mark is kept out of the first line, where it would hide a header's "["; serialize
        // puts it back.
        byteOrderMark_ = true;
        start = kUtf8ByteOrderMark.size();
    }
    lines_.clear();
    // Only an estimate: a file with lone "\r" line ends has more lines than this, and the vector
    // then grows.
    lines_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    sections_.assign(1, Section{kNoHeader, 0});
    sectionRefs_.clear();
    keyRefs_.clear();
    addedSections_.clear();
    addedKeys_.clear();

    bool lineEndSeen = false;
    std::uint32_t first = 0;  // the current section's first line
    // A closing line end starts no further line: "a\n" is one line, while "a\nb" is two, the
    // second with LineEnd::none.
    while (start < bytes.size()) {
        std::size_t stop = start;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
        LineEnd end = LineEnd::none;
        std::size_t next = stop;
        if (stop < bytes.size()) {
            // "\r\n" is taken as one line end; taken as two, it would put an empty line after each
            // line.
            if (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') {
                end = LineEnd::crlf;
                next = stop + 2;
            } else {
                end = bytes[stop] == '\r' ? LineEnd::cr : LineEnd::lf;
                next = stop + 1;
            }
            // The first line end found becomes the one for added lines. Existing lines keep their
            // own, so mixed line ends survive.
            if (!lineEndSeen) lineEnd_ = end;
            lineEndSeen = true;
        }
        const auto number = static_cast<std::uint32_t>(lines_.size());
        const std::string_view text = bytes.substr(start, stop - start);
        lines_.push_back(makeLine(static_cast<std::uint32_t>(start), text.size(), end, false));
        if (const auto name = sectionName(text)) {
            const auto section = static_cast<std::uint32_t>(sections_.size());
            sections_.push_back(Section{number, number + 1});
            sectionRefs_.push_back(SectionRef{nameHash(*name), section});
            first = number + 1;
        } else {
            const auto section = static_cast<std::uint32_t>(sections_.size() - 1);
            if (!trimBlanks(text).empty()) sections_.back().contentEnd = number + 1;
            // The line is counted from the section's first line, not from the top of the file, so
            // a line inserted into an earlier section leaves this entry valid.
            if (const auto entry = keyValue(text))
                keyRefs_.push_back(KeyRef{nameHash(entry->key), section, number - first});
        }
        start = next;
    }
    const auto byName = [](const auto& a, const auto& b) {
        return std::tie(a.hash, a.section) < std::tie(b.hash, b.section);
    };
    // Equal hashes are ordered by section number, so findSection meets the first of several
    // sections with one name first.
    std::sort(sectionRefs_.begin(), sectionRefs_.end(), byName);
    // findKeyLine needs this order for its binary search. With the line as the last criterion, the
    // first of duplicate keys wins; a later one comes to light only when the first is removed.
    std::sort(keyRefs_.begin(), keyRefs_.end(), [](const KeyRef& a, const KeyRef& b) {
        return std::tie(a.hash, a.section, a.line) < std::tie(b.hash, b.section, b.line);
    });
    sectionRefs_.shrink_to_fit();
    keyRefs_.shrink_to_fit();
    sections_.shrink_to_fit();
}

// Each line goes out with its own line end, so a document without changes gives back the bytes it
// was parsed from.
std::string ProfileDocument::serialize() const {
    std::size_t size = byteOrderMark_ ? kUtf8ByteOrderMark.size() : 0;
    for (const Line line : lines_) size += lengthOf(line) + endText(endOf(line)).size();
    std::string out;
    out.reserve(size);
    if (byteOrderMark_) out += kUtf8ByteOrderMark;
    for (const Line line : lines_) {
        out += textOf(line);
        out += endText(endOf(line));
    }
    return out;
}

std::string_view ProfileDocument::valueOf(std::string_view section, std::string_view key, bool& found) const {
    const std::uint32_t s = findSection(section);
    const std::uint32_t line = s == kNotFound ? kNotFound : findKeyLine(s, key);
    found = line != kNotFound;
    // found tells a missing key from an empty value such as "key=". The view points into the
    // document's buffers, so a later write can invalidate it.
    return found ? withoutQuotes(keyValue(textOf(line))->value) : std::string_view{};
}

std::string ProfileDocument::readString(std::string_view section, std::string_view key, std::string_view fallback,
                                        std::size_t bufferSize) const {
    bool found = false;
    const std::string_view value = valueOf(section, key, found);
    // The fallback stands in for a missing key only: "key=" reads as an empty string. The integer
    // reads differ and take their fallback there too.
    return cutToBuffer(found ? value : withoutTrailingSpaces(fallback), bufferSize);
}

bool ProfileDocument::hasKey(std::string_view section, std::string_view key) const {
    bool found = false;
    (void)valueOf(section, key, found);
    return found;
}

bool ProfileDocument::hasSection(std::string_view section) const { return findSection(section) != kNotFound; }

std::int32_t ProfileDocument::readInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
    bool found = false;
    const std::string_view value = valueOf(section, key, found);
    return value.empty() ? fallback : profileIntValue(value);
}

std::int32_t ProfileDocument::readIntClamped(std::string_view section, std::string_view key, std::int32_t fallback,
                                             std::int32_t lowest, std::int32_t highest) const {
    bool found = false;
    const std::string_view value = valueOf(section, key, found);
    // The fallback is returned as given, not held within lowest and highest.
    return value.empty() ? fallback : profileIntClamped(value, lowest, highest);
}

void ProfileDocument::write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = singleLineValue(value);
    std::uint32_t s = findSection(section);
    if (s == kNotFound) {
        // Without a line end on the last line, the new header would be joined to it and not be
        // recognised at the next parse.
        if (!lines_.empty()) terminate(static_cast<std::uint32_t>(lines_.size() - 1));
        const std::string_view name = trimBlanks(section);
        const Line header = addText("[" + std::string(name) + "]", lineEnd_);
        lines_.push_back(header);
        s = static_cast<std::uint32_t>(sections_.size());
        const auto number = static_cast<std::uint32_t>(lines_.size() - 1);
        sections_.push_back(Section{number, number + 1});
        // Listed apart from sectionRefs_, which has to stay sorted for the binary search.
        addedSections_.push_back(s);
    }
    const std::string_view name = trimBlanks(key);
    if (const std::uint32_t existing = findKeyLine(s, name); existing != kNotFound) {
        const KeyValue old = *keyValue(textOf(existing));
        // The old value is compared with its quotes on, so writing a over k="a" replaces the line
        // with k=a. An identical text leaves modified_ alone.
        if (old.value == text) return;
        // The line keeps its place, its line end and the file's spelling of the key, so the key's
        // table entry stays valid. The joined string is a copy, made before addText can move the
        // buffer that old points into.
        lines_[existing] = addText(std::string(old.key) + "=" + text, endOf(lines_[existing]));
        modified_ = true;
        return;
    }
    const std::uint32_t at = sections_[s].contentEnd;
    // The line before the insertion may be the last of the file and lack a line end; the new key
    // would then run on in its value.
    if (at > 0) terminate(at - 1);
    insertLine(s, at, addText(std::string(name) + "=" + text, lineEnd_));
    addedKeys_.push_back(KeyRef{nameHash(name), s, at - firstLine(s)});
    modified_ = true;
}

void ProfileDocument::removeKey(std::string_view section, std::string_view key) {
    const std::uint32_t s = findSection(section);
    const std::uint32_t line = s == kNotFound ? kNotFound : findKeyLine(s, key);
    if (line == kNotFound) return;
    rebuildWithout(line, line + 1);
}

void ProfileDocument::removeSection(std::string_view section) {
    const std::uint32_t s = findSection(section);
    if (s == kNotFound) return;
    // Takes the header and everything up to the next header, comments and blank lines included.
    rebuildWithout(sections_[s].header, endLine(s));
}

// Removing is rare (never on the program's own save paths): the text is put together without
// those lines and indexed anew, keeping the line end the document writes.
void ProfileDocument::rebuildWithout(std::uint32_t begin, std::uint32_t end) {
    std::string text;
    if (byteOrderMark_) text += kUtf8ByteOrderMark;
    for (std::uint32_t i = 0; i < lines_.size(); ++i) {
        if (i >= begin && i < end) continue;
        text += textOf(i);
        text += endText(endOf(lines_[i]));
    }
    // index() sets lineEnd_ from the first line end that is left, which in a file with mixed line
    // ends may be another one.
    const LineEnd lineEnd = lineEnd_;
    // The loop above reads from both text_ and added_, so neither may change before text is
    // complete. From here on all lines live in text_.
    text_ = std::move(text);
    added_.clear();
    index();
    lineEnd_ = lineEnd;
    modified_ = true;
}

ProfileDocument::Line ProfileDocument::makeLine(std::uint32_t offset, std::size_t length, LineEnd end, bool added) {
    return Line{offset, (static_cast<std::uint32_t>(length) & kLengthMask) |
                            (static_cast<std::uint32_t>(end) << kEndShift) | (added ? kAddedBit : 0u)};
}

std::size_t ProfileDocument::lengthOf(Line line) { return line.info & kLengthMask; }

ProfileDocument::LineEnd ProfileDocument::endOf(Line line) {
    return static_cast<LineEnd>((line.info >> kEndShift) & kEndMask);
}

void ProfileDocument::setEnd(Line& line, LineEnd end) {
    // The old bits are cleared first, since an OR alone would blend two line ends; the length and
    // the buffer bit are kept.
    line.info = (line.info & ~(kEndMask << kEndShift)) | (static_cast<std::uint32_t>(end) << kEndShift);
}

std::string_view ProfileDocument::endText(LineEnd end) {
    switch (end) {
    case LineEnd::lf: return "\n";
    case LineEnd::crlf: return "\r\n";
    case LineEnd::cr: return "\r";
    case LineEnd::none: break;
    }
    return {};
}

std::string_view ProfileDocument::textOf(Line line) const {
    const std::string& buffer = (line.info & kAddedBit) != 0 ? added_ : text_;
    // The view lasts only until its buffer changes: addText can reallocate added_, and
    // rebuildWithout replaces text_.
    return std::string_view(buffer).substr(line.offset, lengthOf(line));
}

ProfileDocument::Line ProfileDocument::addText(std::string_view text, LineEnd end) {
    // Text is only appended, so offsets of earlier lines stay valid; the text of a line that is
    // replaced remains in added_ unused.
    const auto offset = static_cast<std::uint32_t>(added_.size());
    added_ += text;
    return makeLine(offset, text.size(), end, true);
}

std::uint32_t ProfileDocument::firstLine(std::uint32_t section) const {
    const std::uint32_t header = sections_[section].header;
    return header == kNoHeader ? 0 : header + 1;
}

std::uint32_t ProfileDocument::endLine(std::uint32_t section) const {
    // Relies on sections_ being in file order, which holds because write appends a new section at
    // the end of the file.
    return section + 1 < sections_.size() ? sections_[section + 1].header : static_cast<std::uint32_t>(lines_.size());
}

// The first section of that name: a later one of the same name is never read or written.
std::uint32_t ProfileDocument::findSection(std::string_view name) const {
    const std::string_view wanted = trimBlanks(name);
    const std::uint32_t hash = nameHash(wanted);
    const auto named = [&](std::uint32_t section) {
        return equalsIgnoringCase(*sectionName(textOf(sections_[section].header)), wanted);
    };
    const auto lower = std::lower_bound(sectionRefs_.begin(), sectionRefs_.end(), hash,
                                        [](const SectionRef& ref, std::uint32_t h) { return ref.hash < h; });
    // Different names can share a hash, so each candidate's name is compared as well.
    for (auto ref = lower; ref != sectionRefs_.end() && ref->hash == hash; ++ref) {
        if (named(ref->section)) return ref->section;
    }
    // Sections added by writes come after every parsed one.
    for (const std::uint32_t section : addedSections_) {
        if (named(section)) return section;
    }
    return kNotFound;
}

std::uint32_t ProfileDocument::findKeyLine(std::uint32_t section, std::string_view key) const {
    const std::string_view wanted = trimBlanks(key);
    const std::uint32_t hash = nameHash(wanted);
    const std::uint32_t first = firstLine(section);
    const auto keyed = [&](const KeyRef& ref) {
        return equalsIgnoringCase(keyValue(textOf(first + ref.line))->key, wanted);
    };
    // The keys of all sections share one table, so the search goes by hash and section together.
    const auto lower = std::lower_bound(keyRefs_.begin(), keyRefs_.end(), std::pair{hash, section},
                                        [](const KeyRef& ref, std::pair<std::uint32_t, std::uint32_t> want) {
                                            return std::tie(ref.hash, ref.section) < std::tie(want.first, want.second);
                                        });
    for (auto ref = lower; ref != keyRefs_.end() && ref->hash == hash && ref->section == section; ++ref) {
        if (keyed(*ref)) return first + ref->line;
    }
    // Keys added by writes stand after every parsed line of their section.
    for (const KeyRef& ref : addedKeys_) {
        if (ref.hash == hash && ref.section == section && keyed(ref)) return first + ref.line;
    }
    return kNotFound;
}

// Keys are only ever added after the last non-blank line of a section, so no key of the
// section moves; later sections move down one line.
void ProfileDocument::insertLine(std::uint32_t section, std::uint32_t at, Line line) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    // The new line is now the last content, so several added keys stand in the order they were
    // written.
    sections_[section].contentEnd = at + 1;
    for (std::size_t later = section + 1; later < sections_.size(); ++later) {
        ++sections_[later].header;
        ++sections_[later].contentEnd;
    }
}

void ProfileDocument::terminate(std::uint32_t line) {
    // Only the last line of a file can lack a line end; for other lines this changes nothing.
    if (endOf(lines_[line]) == LineEnd::none) setEnd(lines_[line], lineEnd_);
}

}  // namespace lm

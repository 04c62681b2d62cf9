#include "ProfileDocument.h"

#include "ProfileText.h"

namespace lm {

namespace {

// A new file takes the host's line end; an existing file keeps the one of its first line.
#ifdef _WIN32
constexpr bool kNewFileUsesCrLf = true;
#else
constexpr bool kNewFileUsesCrLf = false;
#endif

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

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
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyValue{trimBlanks(line.substr(0, equals)), trimBlanks(line.substr(equals + 1))};
}

std::string_view withoutQuotes(std::string_view value) {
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
    const std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    return std::string(text.substr(0, limit));
}

// A value holds no line break: it would end the line and start another one.
std::string singleLineValue(std::string_view value) {
    std::string out(trimBlanks(value));
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return std::string(trimBlanks(out));
}

}  // namespace

ProfileDocument::ProfileDocument() : lineEnd_(kNewFileUsesCrLf ? LineEnd::crlf : LineEnd::lf) {
    sections_.emplace_back();
}

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
    ProfileDocument document;
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        document.byteOrderMark_ = true;
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    bool lineEndSeen = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = start;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
        Line line{std::string(bytes.substr(start, stop - start)), LineEnd::none};
        std::size_t next = stop;
        if (stop < bytes.size()) {
            if (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') {
                line.end = LineEnd::crlf;
                next = stop + 2;
            } else {
                line.end = bytes[stop] == '\r' ? LineEnd::cr : LineEnd::lf;
                next = stop + 1;
            }
            if (!lineEndSeen) document.lineEnd_ = line.end;
            lineEndSeen = true;
        }
        document.addLine(std::move(line));
        start = next;
    }
    for (Section& section : document.sections_) indexSection(section);
    document.rebuildSectionIndex();
    return document;
}

std::string ProfileDocument::serialize() const {
    std::string out;
    if (byteOrderMark_) out += kUtf8ByteOrderMark;
    auto append = [&out](const Line& line) {
        out += line.text;
        out += endText(line.end);
    };
    for (const Section& section : sections_) {
        if (section.header) append(*section.header);
        for (const Line& line : section.lines) append(line);
    }
    return out;
}

std::string ProfileDocument::readString(std::string_view section, std::string_view key,
                                        std::string_view fallback, std::size_t bufferSize) const {
    const Section* found = findSection(section);
    const Line* line = found ? findKeyLine(*found, key) : nullptr;
    if (!line) return cutToBuffer(withoutTrailingSpaces(fallback), bufferSize);
    return cutToBuffer(withoutQuotes(keyValue(line->text)->value), bufferSize);
}

bool ProfileDocument::hasKey(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    return found && findKeyLine(*found, key);
}

std::int32_t ProfileDocument::readInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const Section* found = findSection(section);
    const Line* line = found ? findKeyLine(*found, key) : nullptr;
    if (!line) return fallback;
    const std::string_view value = withoutQuotes(keyValue(line->text)->value);
    return value.empty() ? fallback : profileIntValue(value);
}

std::int32_t ProfileDocument::readIntClamped(std::string_view section, std::string_view key, std::int32_t fallback,
                                             std::int32_t lowest, std::int32_t highest) const {
    const Section* found = findSection(section);
    const Line* line = found ? findKeyLine(*found, key) : nullptr;
    const std::string_view value = line ? withoutQuotes(keyValue(line->text)->value) : std::string_view{};
    return value.empty() ? fallback : profileIntClamped(value, lowest, highest);
}

void ProfileDocument::write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = singleLineValue(value);
    Section* found = findSection(section);
    if (!found) {
        terminate(lastLine());
        const std::string name(trimBlanks(section));
        Section added;
        added.header = Line{"[" + name + "]", lineEnd_};
        sections_.push_back(std::move(added));
        sectionIndex_.emplace(asciiLower(name), sections_.size() - 1);
        found = &sections_.back();
    }
    const std::string name(trimBlanks(key));
    std::string lowerName = asciiLower(name);
    if (const auto existing = found->keys.find(lowerName); existing != found->keys.end()) {
        Line& line = found->lines[existing->second];
        const KeyValue old = *keyValue(line.text);
        if (old.value == text) return;
        line.text = std::string(old.key) + "=" + text;
        modified_ = true;
        return;
    }
    const std::size_t at = found->contentEnd;
    terminate(at == 0 ? &*found->header : &found->lines[at - 1]);
    found->lines.insert(found->lines.begin() + static_cast<std::ptrdiff_t>(at), Line{name + "=" + text, lineEnd_});
    found->keys.emplace(std::move(lowerName), at);
    found->contentEnd = at + 1;
    modified_ = true;
}

void ProfileDocument::removeKey(std::string_view section, std::string_view key) {
    Section* found = findSection(section);
    if (!found) return;
    const auto entry = found->keys.find(asciiLower(trimBlanks(key)));
    if (entry == found->keys.end()) return;
    found->lines.erase(found->lines.begin() + static_cast<std::ptrdiff_t>(entry->second));
    indexSection(*found);
    modified_ = true;
}

void ProfileDocument::removeSection(std::string_view section) {
    const auto entry = sectionIndex_.find(asciiLower(trimBlanks(section)));
    if (entry == sectionIndex_.end()) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(entry->second));
    rebuildSectionIndex();
    modified_ = true;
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

void ProfileDocument::addLine(Line line) {
    if (sectionName(line.text)) {
        Section section;
        section.header = std::move(line);
        sections_.push_back(std::move(section));
    } else {
        sections_.back().lines.push_back(std::move(line));
    }
}

void ProfileDocument::indexSection(Section& section) {
    section.keys.clear();
    section.contentEnd = 0;
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const std::string_view text = section.lines[i].text;
        if (!trimBlanks(text).empty()) section.contentEnd = i + 1;
        if (const auto entry = keyValue(text)) section.keys.emplace(asciiLower(entry->key), i);
    }
}

void ProfileDocument::rebuildSectionIndex() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].header) sectionIndex_.emplace(asciiLower(*sectionName(sections_[i].header->text)), i);
    }
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view name) const {
    const auto entry = sectionIndex_.find(asciiLower(trimBlanks(name)));
    return entry == sectionIndex_.end() ? nullptr : &sections_[entry->second];
}

ProfileDocument::Section* ProfileDocument::findSection(std::string_view name) {
    const auto entry = sectionIndex_.find(asciiLower(trimBlanks(name)));
    return entry == sectionIndex_.end() ? nullptr : &sections_[entry->second];
}

const ProfileDocument::Line* ProfileDocument::findKeyLine(const Section& section, std::string_view key) {
    const auto entry = section.keys.find(asciiLower(trimBlanks(key)));
    return entry == section.keys.end() ? nullptr : &section.lines[entry->second];
}

ProfileDocument::Line* ProfileDocument::lastLine() {
    for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
        if (!section->lines.empty()) return &section->lines.back();
        if (section->header) return &*section->header;
    }
    return nullptr;
}

void ProfileDocument::terminate(Line* line) const {
    if (line && line->end == LineEnd::none) line->end = lineEnd_;
}

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AutostartEntry.h"

#include "platform/Directory.h"
#include "settings/FileStore.h"
#include "settings/SettingsLocation.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace lm {

namespace {

// Builds the desktop entry that starts the program at login, and finds, writes and removes it.
// desktopExecValue quotes each argument and then escapes the whole line, and its result reaches
// text() through AutostartProgram. The constructor fixes the path once, and look(), write() and
// remove() all work on it without keeping any state of the file between calls. look() knows the
// program's own file by the mark line that text() puts into it, so the two must agree on group,
// key and value.
constexpr std::string_view kGroup = "[Desktop Entry]";
constexpr std::string_view kMarkKey = "X-Linkmeter-Autostart";
// Besides the control characters.
constexpr std::string_view kReserved = " \"'\\><~|&;$*?#()`";

// An empty argument needs quotes too: bare, it would vanish between two spaces.
bool needsQuotes(std::string_view argument) {
    if (argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos) return true;
    for (const char c : argument) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    }
    return false;
}

// Percent signs are doubled with or without quotes, the backslashes come only inside them. The
// argument 5% $x holds a space and so becomes "5%% \$x".
std::string execArgument(std::string_view argument) {
    const bool quoted = needsQuotes(argument);
    std::string out;
    if (quoted) out += '"';
    for (const char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    if (quoted) out += '"';
    return out;
}

// Runs last, over the quoted line, so the backslashes of the quoting are doubled: "\$x" is stored
// as "\\$x".
std::string stringValue(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here; substr would throw for a start at npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The keys of the file's [Desktop Entry] group that tell what it is; keys are case-sensitive.
AutostartEntry::Found parsed(std::string_view bytes) {
    AutostartEntry::Found found;
    found.exists = true;
    bool inGroup = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // The last line may lack its newline. The case is apart because npos + 1 is 0, which would
        // remove nothing and keep the loop running for ever.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with('[')) {
            // Any other group header switches the keys off again, so an Exec or Hidden of a later
            // group is not taken for the entry's own.
            inGroup = line == kGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || line.starts_with('#') || equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // A repeated key overwrites the earlier one, so the last counts. Only the exact word true
        // switches a flag on.
        if (key == "Hidden") found.hidden = value == "true";
        if (key == "Exec") found.exec = value;
        if (key == kMarkKey) found.ours = value == "true";
    }
    return found;
}

}  // namespace

std::string desktopExecValue(const std::string& program, const std::string& commandLine) {
    std::string line = execArgument(program);
    if (!commandLine.empty()) {
        std::string_view rest = commandLine;
        // Two spaces in a row give an empty word, written as "": the line a  b becomes a "" b, and
        // joining the arguments again restores both spaces.
        for (;;) {
            const std::size_t space = rest.find(' ');
            line += ' ';
            line += execArgument(rest.substr(0, space));
            if (space == std::string_view::npos) break;
            rest.remove_prefix(space + 1);
        }
    }
    return stringValue(line);
}

std::string AutostartEntry::folderFor(const char* xdgConfigHome, const char* home) {
    const std::string base = userConfigHome(xdgConfigHome, home);
    // No base gives an empty folder, not /autostart at the root of the file system.
    return base.empty() ? std::string() : base + "/autostart";
}

// path_ is declared before program_ and so initialised first; the desktop id is read before the
// move empties program.
AutostartEntry::AutostartEntry(const std::string& folder, AutostartProgram program)
    : path_(folder + "/" + program.desktopId + ".desktop"), program_(std::move(program)) {}

AutostartEntry::Found AutostartEntry::look() const {
    const FileStore::ReadResult read = FileStore().read(path_);
    if (read.status == FileStore::ReadStatus::read) return parsed(read.bytes);
    // Nothing there, or no folder that could hold it.
    struct stat info {};
    if (read.status == FileStore::ReadStatus::missing || ::stat(path_.c_str(), &info) != 0) return {};
    // There, but unreadable or no file: not known to be ours.
    return {true, false, false, {}};
}

// The mark must stand below the group header, or parsed() would pass over it. The Exec value goes
// in as it is, so it has to be quoted and escaped already.
std::string AutostartEntry::text() const {
    return "# Written by " + program_.name +
           ": \"Start at Login\" on the Display page of Configure. Unchecking it removes this file.\n" +
           std::string(kGroup) + "\nType=Application\nName=" + program_.name + "\nExec=" + program_.exec +
           "\nIcon=" + program_.desktopId + "\nTerminal=false\n" + std::string(kMarkKey) + "=true\n";
}

std::string AutostartEntry::write() const { return FileStore().replace(path_, text()); }

std::string AutostartEntry::remove() const {
    // A file that was not there counts as removed, since all that matters is that none is left.
    if (removeSynced(path_) || errno == ENOENT) return {};
    return "Cannot remove " + path_ + ": " + std::strerror(errno);
}

}  // namespace lm

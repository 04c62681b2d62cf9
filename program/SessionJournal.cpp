// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/SessionJournal.h"

#include "platform/Directory.h"
#include "platform/FirstLine.h"
#include "settings/FileStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace lm {

namespace {

// Keeps the figures of a running session in a small text file beside the settings file, and finds
// and reads such files again. serializeJournal writes a record as key lines closed by a checksum,
// and parseJournal gives a record back only when checksum, keys and dates pass its checks.
// SessionJournal::write puts that text into a temporary, which place then moves to the journal's
// path. The identity of the placed file is remembered in own_, and both the next write and remove
// compare the file at the path with it before they touch it. The process functions read /proc to
// tell whether a journal's writer still runs.
constexpr std::string_view kMagic = "LINKMETER-JOURNAL 2";
// The layout before entries had ids: LogPath instead of EntryId.
constexpr std::string_view kMagicWithoutIds = "LINKMETER-JOURNAL 1";
constexpr std::string_view kJournalSuffix = ".journal";
constexpr std::string_view kCheckKey = "Check=";
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// A journal is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxJournalBytes = 64 * 1024;
// The state is field 3 of /proc/PID/stat, the first after the command in parentheses; the
// start time field 22, the 20th after it.
constexpr int kStartTimeFieldAfterCommand = 19;
// Room for the fields up to the start time, whatever the command is called.
constexpr std::size_t kStatLineBuffer = 1024;

// The checksum of the Check line. The product wraps at 64 bits as the hash intends, and the cast
// keeps bytes above 0x7F from being sign-extended. Any change here makes existing journals fail in
// parseJournal.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = kFnvOffset;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

// Titles, paths and log records may hold line breaks or any other byte; as hex digits they stay on
// their one line. "A=" becomes "413d".
std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

// The reverse of hexOf. An empty text gives an empty string, which is a valid value; an odd length
// or a character that is no hex digit gives nullopt.
std::optional<std::string> bytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops at the first character it cannot use, so "4g" would pass as 4 without
        // the check of the end.
        if (error != std::errc{} || end != hex.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// The whole text must be one number that fits T: "", "12x" and a value out of range all fail.
// After a failure value may already have been changed, as "12x" leaves 12 in it.
template <typename T>
bool numberOf(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Writes the tm fields raw, with the year counted from 1900 and the month from 0: 5 March 2024,
// 14:07:09 in standard time, is "124-2-5-14-7-9-0".
std::string timeText(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d-%d", t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec, t.tm_isdst);
    return text;
}

bool timeOf(std::string_view text, std::tm& t) {
    std::array<int, 7> fields{};
    std::size_t field = 0;
    while (field < fields.size()) {
        // A '-' in front is a sign, not a separator, so the search starts behind it. An unknown
        // daylight-saving flag makes the text end in "--1": the first dash separates, and "-1" is
        // read as the last field.
        const std::size_t dash = text.find('-', text.front() == '-' ? 1 : 0);
        if (!numberOf(text.substr(0, dash), fields[field++])) return false;
        if (dash == std::string_view::npos) break;
        text.remove_prefix(dash + 1);
        if (text.empty()) return false;
    }
    // Text that ran out before the seventh field is refused here, with t still as the caller
    // passed it.
    if (field != fields.size()) return false;
    t = {};
    t.tm_year = fields[0];
    t.tm_mon = fields[1];
    t.tm_mday = fields[2];
    t.tm_hour = fields[3];
    t.tm_min = fields[4];
    t.tm_sec = fields[5];
    t.tm_isdst = fields[6];
    return true;
}

// The years whose days the settings file's 16-bit day numbers hold: 1992 to 2080.
constexpr int kFirstCalendarYear = 1992 - 1900;
constexpr int kLastCalendarYear = 2080 - 1900;
constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 1;

// A date and time of a day that exists in those years; a leap second is let through.
bool heldByCalendar(const std::tm& t) {
    // The month is checked before it is used as an index into kDaysInMonth below.
    if (t.tm_year < kFirstCalendarYear || t.tm_year > kLastCalendarYear || t.tm_mon < 0 || t.tm_mon > 11) return false;
    const int year = t.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February 2024 gets 28 + 1 = 29 days, February 2023 stays at 28.
    const int days = kDaysInMonth[t.tm_mon] + (t.tm_mon == kFebruary && leap ? 1 : 0);
    return t.tm_mday >= 1 && t.tm_mday <= days && t.tm_hour >= 0 && t.tm_hour <= 23 && t.tm_min >= 0 &&
           t.tm_min <= 59 && t.tm_sec >= 0 && t.tm_sec <= 60 && t.tm_isdst >= -1 && t.tm_isdst <= 1;
}

// Writes six lines whose names parseJournal reads back after cutting the prefix: "BaseTotal" is
// looked up there as "Total". A name changed here must change in its counters lambda too.
void addCounters(std::string& out, std::string_view prefix, const EntryTotals& c) {
    const std::string p(prefix);
    out += p + "Total=" + std::to_string(c.totalTime) + "\n";
    out += p + "Today=" + std::to_string(c.todayTime) + "\n";
    out += p + "Prime=" + std::to_string(c.primeTime) + "\n";
    out += p + "Calls=" + std::to_string(c.totalCalls) + "\n";
    out += p + "TodayDOY=" + std::to_string(c.todayDayOfYear) + "\n";
    out += p + "ResetDay=" + std::to_string(c.resetDay) + "\n";
}

// The start time tells a process from a later one that was given the same pid.
struct ProcessStat {
    char state = 0;
    std::uint64_t startTime = 0;
};

// The state (field 3 of /proc/PID/stat) and the start time. The command in parentheses may hold
// spaces and parentheses of its own: the fields begin after the last ')'.
std::optional<ProcessStat> processStatOf(long pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const FirstLine<kStatLineBuffer> line = readFirstLine<kStatLineBuffer>(path.c_str());
    std::string_view rest = line.value();
    const std::size_t close = rest.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(close + 1);
    ProcessStat stat;
    std::string_view field;
    // Round 0 reads field 3, the state, and round 19 reads field 22, the start time, which is left
    // in field when the loop ends. A line with fewer fields gives nullopt.
    for (int i = 0; i <= kStartTimeFieldAfterCommand; ++i) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(begin);
        // In the last field find returns npos, and min turns that into the length of what is left.
        const std::size_t end = std::min(rest.size(), rest.find(' '));
        field = rest.substr(0, end);
        rest.remove_prefix(end);
        if (i == 0) stat.state = field.front();
    }
    const char* last = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), last, stat.startTime);
    if (error != std::errc{} || stop != last) return std::nullopt;
    return stat;
}

// "NAME.PID.journal" beside the settings file NAME, `prefix` being "NAME.".
bool isJournalName(std::string_view name, std::string_view prefix) {
    // Strictly longer, so that at least one character stands between prefix and suffix. For
    // settings "a.ini", "a.ini.42.journal" has 16 characters against 6 + 8 and fits;
    // "a.ini.journal" has 13 and does not.
    return name.size() > prefix.size() + kJournalSuffix.size() && name.starts_with(prefix) &&
           name.ends_with(kJournalSuffix);
}

// The pid in the name gives each running copy on the same settings file a journal of its own.
std::string ownJournalBeside(const std::string& settingsPath) {
    return settingsPath + "." + std::to_string(SessionJournal::ownPid()) + std::string(kJournalSuffix);
}

}  // namespace

// The magic line must come first and the Check line last; parseJournal takes the keys between them
// in any order. A key added here needs its branch there and a new kKeys, or the journals written
// are refused.
std::string serializeJournal(const JournalRecord& r) {
    std::string out(kMagic);
    out += "\n";
    out += "Settings=" + hexOf(r.settingsPath) + "\n";
    out += "Id=" + hexOf(r.id) + "\n";
    out += "Pid=" + std::to_string(r.pid) + "\n";
    out += "PidStart=" + std::to_string(r.pidStart) + "\n";
    out += "Entry=" + std::to_string(r.entry) + "\n";
    out += "EntryId=" + entryIdText(r.entryId) + "\n";
    out += "Title=" + hexOf(r.title) + "\n";
    out += "Started=" + timeText(r.started) + "\n";
    out += "Written=" + timeText(r.written) + "\n";
    out += "Session=" + std::to_string(r.session) + "\n";
    out += "Elapsed=" + std::to_string(r.elapsed) + "\n";
    out += "Prime=" + std::to_string(r.prime ? 1 : 0) + "\n";
    addCounters(out, "Base", r.base);
    addCounters(out, "Now", r.now);
    out += "Resets=" + std::to_string(r.resets) + "\n";
    out += "LogRecord=" + hexOf(r.logRecord) + "\n";
    char check[32];
    // The checksum covers all text so far, the magic line and the last line break included.
    // parseJournal must hash exactly the same bytes.
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(fnv1a(out)));
    out += std::string(kCheckKey) + check + "\n";
    return out;
}

// Reads from the outside in: size and magic, then the checksum over the body, and only then the
// keys. A file cut short in writing fails before any of its values is used.
std::optional<JournalRecord> parseJournal(std::string_view bytes) {
    // The line break belongs to the comparison, so that a layout number such as 20 does not pass
    // for 2.
    const bool withIds = bytes.starts_with(std::string(kMagic) + "\n");
    if (bytes.size() > kMaxJournalBytes || !bytes.ends_with("\n") ||
        !(withIds || bytes.starts_with(std::string(kMagicWithoutIds) + "\n"))) {
        return std::nullopt;
    }
    const std::size_t checkAt = bytes.rfind(std::string("\n") + std::string(kCheckKey));
    if (checkAt == std::string_view::npos) return std::nullopt;
    // The + 1 keeps the line break before "Check=" in the body, because it was hashed when the
    // journal was written.
    const std::string_view body = bytes.substr(0, checkAt + 1);
    std::string_view checkText = bytes.substr(checkAt + 1 + kCheckKey.size());
    // Drops the final line break, which is there since bytes was tested to end with one. Further
    // lines after the checksum would make the number check below fail.
    checkText.remove_suffix(1);
    std::uint64_t check = 0;
    const auto [end, error] = std::from_chars(checkText.data(), checkText.data() + checkText.size(), check, 16);
    if (error != std::errc{} || end != checkText.data() + checkText.size() || check != fnv1a(body)) return std::nullopt;

    JournalRecord r;
    int seen = 0;
    std::string_view rest = body.substr(body.find('\n') + 1);
    bool ok = true;
    while (ok && !rest.empty()) {
        // The body ends with a line break, so one is found as long as rest is not empty.
        const std::size_t lineEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        const auto text = [&](std::string& into) {
            auto decoded = bytesOfHex(value);
            if (decoded) into = std::move(*decoded);
            return decoded.has_value();
        };
        const auto counters = [&](std::string_view name, EntryTotals& c) {
            if (name == "Total") return numberOf(value, c.totalTime);
            if (name == "Today") return numberOf(value, c.todayTime);
            if (name == "Prime") return numberOf(value, c.primeTime);
            if (name == "Calls") return numberOf(value, c.totalCalls);
            if (name == "TodayDOY") return numberOf(value, c.todayDayOfYear);
            if (name == "ResetDay") return numberOf(value, c.resetDay);
            return false;
        };
        const auto entryId = [&](EntryId& into) {
            const std::optional<EntryId> id = parseEntryId(value);
            into = id.value_or(kNoEntryId);
            return id.has_value();
        };
        int prime = 0;
        ++seen;
        // A key that belongs to neither layout, or only to the other one, ends the reading with ok
        // false, as does a value that cannot be read.
        if (key == "Settings") ok = text(r.settingsPath);
        else if (key == "Id") ok = text(r.id);
        else if (key == "Pid") ok = numberOf(value, r.pid);
        else if (key == "PidStart") ok = numberOf(value, r.pidStart);
        else if (key == "Entry") ok = numberOf(value, r.entry);
        else if (key == "EntryId" && withIds) ok = entryId(r.entryId);
        else if (key == "Title") ok = text(r.title);
        else if (key == "Started") ok = timeOf(value, r.started);
        else if (key == "Written") ok = timeOf(value, r.written);
        else if (key == "Session") ok = numberOf(value, r.session);
        else if (key == "Elapsed") ok = numberOf(value, r.elapsed);
        else if (key == "Prime") ok = numberOf(value, prime), r.prime = prime != 0;
        else if (key.starts_with("Base")) ok = counters(key.substr(4), r.base);
        else if (key.starts_with("Now")) ok = counters(key.substr(3), r.now);
        else if (key == "Resets") ok = numberOf(value, r.resets);
        // Layout 1 named the log; the log is chosen by the settings alone.
        else if (key == "LogPath" && !withIds) ok = bytesOfHex(value).has_value();
        else if (key == "LogRecord") ok = text(r.logRecord);
        else ok = false;
    }
    // Every key once: a journal of either layout has them all (layout 2 EntryId where layout 1
    // had LogPath).
    constexpr int kKeys = 26;
    // The 26 are the 12 keys from Settings to Prime, six each under Base and Now, and Resets and
    // LogRecord. An empty id or settings path is refused even under a correct checksum.
    if (!ok || seen != kKeys || r.id.empty() || r.settingsPath.empty()) return std::nullopt;
    // Its record is dated by them, and the notice tells them.
    if (!heldByCalendar(r.started) || !heldByCalendar(r.written)) return std::nullopt;
    return r;
}

SessionJournal::SessionJournal(const std::string& settingsPath)
    : settingsPath_(settingsPath), path_(ownJournalBeside(settingsPath)) {}

// The old journal is removed while path_ still names it; after the assignments remove would look
// in the new place. No file appears there until the next write.
void SessionJournal::follow(const std::string& settingsPath) {
    if (settingsPath == settingsPath_) return;
    remove();
    settingsPath_ = settingsPath;
    path_ = ownJournalBeside(settingsPath);
}

// Returns an empty string on success, else the sentence to tell. The journal's path is not touched
// until the complete text is in the temporary.
std::string SessionJournal::write(const JournalRecord& record) {
    JournalTemporary temporary = writeJournalTemporary(path_, serializeJournal(record), write_);
    if (!temporary.error.empty()) return temporary.error;
    // Taken from the open temporary, since link and rename keep a file's identity. Asking the path
    // afterwards could pick up a file that another process put there.
    const std::optional<FileIdentity> written = identityOf(temporary.file.get());
    const std::string error = place(temporary.path);
    if (!error.empty()) {
        ::unlink(temporary.path.c_str());
        return error;
    }
    // Set only after success: when a write fails, own_ still stands for the journal placed before,
    // so remove and the next write recognise it.
    own_ = written;
    // Syncing the directory makes the new name itself last through a power failure, not just the
    // file's content.
    syncDirectoryOf(path_);
    return {};
}

// Takes a free place with a link and replaces this object's own earlier journal with a rename. Any
// other file found at the path is refused. On an error the temporary is left for write to unlink.
std::string SessionJournal::place(const std::string& temporary) {
    const std::string refused = "Cannot write the journal " + path_ + ": another file is in its place";
    const std::optional<FileIdentity> there = identityAt(path_);
    // Before the first write own_ is empty and differs from every identity found, so any file
    // already at the path is refused.
    if (there && there != own_) return refused;
    if (!there) {
        // A link replaces nothing that may have come meanwhile.
        if (::link(temporary.c_str(), path_.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return {};
        }
        // A file came to the path after identityAt found it free.
        if (errno == EEXIST) return refused;
        // A file system without links: the rename below puts it there.
    }
    // The rename swaps the old journal for the new one in one step, so a program killed here
    // leaves one complete journal or the other.
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        return "Cannot write the journal " + path_ + ": " + std::strerror(errno);
    }
    return {};
}

void SessionJournal::remove() {
    // The test of own_ itself is needed: with nothing written and no file at the path, both sides
    // of the comparison are empty and would count as equal.
    if (own_ && identityAt(path_) == own_) removeSynced(path_);
    own_.reset();
}

// The list also holds this process's own journal and those of other running copies; telling them
// apart is left to the caller.
std::vector<std::string> SessionJournal::filesBeside(const std::string& settingsPath) {
    const std::string prefix = fileNameOf(settingsPath) + ".";
    std::vector<std::string> found;
    for (const std::string& name : regularFilesIn(directoryOf(settingsPath))) {
        if (isJournalName(name, prefix)) found.push_back(besideOf(settingsPath, name));
    }
    // Gives a fixed order whatever order the directory lists. It goes by text, so pid 10 comes
    // before pid 9.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> SessionJournal::setAsideBeside(const std::string& settingsPath) {
    const std::string prefix = fileNameOf(settingsPath) + ".";
    std::vector<std::string> found;
    for (const std::string& name : regularFilesIn(directoryOf(settingsPath))) {
        // The suffix test must come first: for a shorter name the subtraction of lengths in the
        // next line would wrap around.
        if (name.ends_with(kSetAsideSuffix) &&
            isJournalName(std::string_view(name).substr(0, name.size() - std::strlen(kSetAsideSuffix)), prefix)) {
            found.push_back(besideOf(settingsPath, name));
        }
    }
    return found;
}

// The filter accepts the journal names of this settings file with any pid, so the clean-up is not
// limited to this process.
void SessionJournal::removeStaleTemporaries(const std::string& settingsPath) {
    const std::string prefix = fileNameOf(settingsPath) + ".";
    FileStore().removeStaleTemporariesIn(
        directoryOf(settingsPath), [&prefix](std::string_view name) { return isJournalName(name, prefix); });
}

// The file need not exist yet: then its directory is resolved, and its name kept.
std::string SessionJournal::absoluteSettingsPath(const std::string& settingsPath) {
    // realpath allocates its result when given no buffer, so it is freed here once copied. A path
    // that cannot be resolved gives an empty string.
    const auto resolved = [](const std::string& path) {
        char* real = ::realpath(path.c_str(), nullptr);
        std::string text = real ? real : "";
        std::free(real);
        return text;
    };
    if (std::string file = resolved(settingsPath); !file.empty()) return file;
    const std::string directory = resolved(directoryOf(settingsPath));
    // With not even the directory resolved, the path goes back as it was given, possibly relative.
    if (directory.empty()) return settingsPath;
    // The root already is the slash: without this case a file "x" in "/" would become "//x".
    return (directory == "/" ? "" : directory) + "/" + fileNameOf(settingsPath);
}

long SessionJournal::ownPid() { return static_cast<long>(::getpid()); }

// 0 stands for a start time that could not be read.
std::uint64_t SessionJournal::ownStartTime() {
    const std::optional<ProcessStat> stat = processStatOf(ownPid());
    return stat ? stat->startTime : 0;
}

// A zombie (Z) or a dying process (X) holds nothing any more, though its entry stays until
// its parent reaps it.
bool SessionJournal::processRunning(long pid, std::uint64_t startTime) {
    if (pid <= 0) return false;
    const std::optional<ProcessStat> stat = processStatOf(pid);
    // A pid alone proves nothing, since the system hands it out again: a journal with pid 4242 and
    // start 9000 is not held by a process 4242 that started at 15000.
    return stat && stat->state != 'Z' && stat->state != 'X' && stat->startTime == startTime;
}

}  // namespace lm

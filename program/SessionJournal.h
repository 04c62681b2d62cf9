// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "platform/FileDescriptor.h"
#include "program/JournalFile.h"
#include "settings/EntryKeys.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

// What a running session leaves on disk so that the next start can count it when the program
// was killed before it could save: the entry, the counters before the session (base) and as
// they stood at the last write (now), the counters set back since the start (resets, bits of
// JournalCounter), where they were the journal's values replace the file's.
struct JournalRecord {
    std::string settingsPath;  // the settings file it belongs to, made absolute
    std::string id;            // unique to the session; a save of its recovery marks it done
    long pid = 0;
    std::uint64_t pidStart = 0;  // the owner's start time, so a reused process id is no owner
    int entry = 0;
    // The entry's stable id; kNoEntryId in a journal of a layout before ids, found by its title.
    EntryId entryId = kNoEntryId;
    std::string title;  // as the log record and the notice show it
    std::tm started{};  // local wall clock
    std::tm written{};
    Tenths session = 0;  // the session counter, as the log record shows it
    Tenths elapsed = 0;  // time timed since the start
    bool prime = false;  // prime time at the last write, for the log that is chosen by it
    EntryTotals base;
    EntryTotals now;
    unsigned resets = 0;
    // Filled once the session is counted, by a recovery or by the session end, before the save
    // that counts it: the record to append to the log the settings choose for the entry.
    std::string logRecord;
};

// The journal's text: one key a line, every text hex-encoded, and a checksum line last.
std::string serializeJournal(const JournalRecord& record);
// Empty for anything that is not a whole journal of this layout or of the one before ids.
std::optional<JournalRecord> parseJournal(std::string_view bytes);

// The journal of this process's running session beside the settings file. It is written only
// as a new file (never through a link at its name) and renamed only over the journal this
// process put there itself.
class SessionJournal {
public:
    explicit SessionJournal(const std::string& settingsPath);

    const std::string& path() const { return path_; }
    const std::string& settingsPath() const { return settingsPath_; }
    // The settings file is now at settingsPath (it moved to the per-user file): the journal
    // goes beside it, and this process's journal beside the old place is removed.
    void follow(const std::string& settingsPath);

    // Replaces the journal as the settings file is replaced (written, synced, renamed, the
    // directory synced). Empty on success, else why not.
    std::string write(const JournalRecord& record);
    void remove();
    // The call that writes the journal's bytes; tests put in one that fails or stops there.
    void setWriteCall(WriteCall write) { write_ = std::move(write); }

    // Journals of any process beside the settings file at settingsPath, sorted by name.
    static std::vector<std::string> filesBeside(const std::string& settingsPath);
    // Journals set aside (".ignored") beside the settings file at settingsPath.
    static std::vector<std::string> setAsideBeside(const std::string& settingsPath);
    // Temporary files of journal writes that a killed process left beside the settings file.
    static void removeStaleTemporaries(const std::string& settingsPath);
    // The settings path as a journal records it.
    static std::string absoluteSettingsPath(const std::string& settingsPath);
    // This process's id and start time.
    static long ownPid();
    static std::uint64_t ownStartTime();
    // Whether the process that wrote a journal is still running.
    static bool processRunning(long pid, std::uint64_t startTime);
    // What a set-aside journal's name adds to the journal's.
    static constexpr const char* kSetAsideSuffix = ".ignored";

private:
    // Puts the written temporary file at path_: over this process's own journal, else only
    // where nothing is.
    std::string place(const std::string& temporary);

    std::string settingsPath_;
    std::string path_;
    // The file this process last put at path_.
    std::optional<FileIdentity> own_;
    WriteCall write_ = systemWrite;
};

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EntryTable.h"
#include "engine/Options.h"
#include "settings/MergingWriter.h"
#include "settings/WindowPlacement.h"

#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace lm {

// The executable's path with the extension of its file name (from its last ".") replaced by
// ext; appended where the name has none.
std::string modulePathWithExt(const std::string& executablePath, const std::string& ext);

// Owner of the settings file: every option and every total of the program, read into and
// written from the program's options and entry table. The file is read and parsed once, on the
// first read; the saves go through its merging writer (see MergingWriter).
class SettingsFile {
public:
    // Beside the executable, or in the per-user configuration directory when the executable's
    // directory cannot be written and holds no settings file. No file is read.
    static SettingsFile forExecutable(const std::string& executablePath);
    SettingsFile(std::string path, std::string executablePath);
    // perUserPath: where the settings go when the directory of path cannot be written.
    SettingsFile(std::string path, std::string executablePath, std::string perUserPath);

    const std::string& path() const { return writer_.path(); }
    const std::string& executablePath() const { return executablePath_; }
    // The settings file's directory, ending with its separator.
    std::string directory() const;

    // The capture file where GENERAL names none, or an empty name.
    const std::string& defaultCaptureFile() const { return writer_.defaultCaptureFile(); }

    // Every option of GENERAL and the font of FONTS.
    void loadGeneral(Options& settings);
    std::string version();
    // NumEntries brought into 0 .. 32 by the number its text spells.
    int numEntries();
    int last();
    std::pair<int, int> winPos();
    std::pair<int, int> iconPos();
    bool writeIconPos(int left, int top);

    // Fills slots 0 .. numEntries()-1 with the entries and their titles (the current layout).
    void loadEntries(EntryTable& entries, const std::tm& today);
    // Reads an older layout into the same places, and turns on the sound enables it implies
    // in settings (already filled by loadGeneral).
    void importOldLayout(EntryTable& entries, const std::tm& today, Options& settings);
    // loadEntries or importOldLayout, as Version selects.
    void loadAllEntries(EntryTable& entries, const std::tm& today, Options& settings);
    // Everything a start reads, the one way the program loads: the options, then the entries
    // with their titles (a fresh "Connection 1" when the file holds none), then the New Entry
    // slot while the table has room.
    // Every entry has its id from then on: a fresh "Connection 1" gets one with its first save;
    // an entry that the file holds without one gets it written at once (see storeMissingEntryIds).
    void loadProgram(Options& settings, EntryTable& entries, const std::tm& today);
    // The same for a reader that never writes the file (the commands, a usage window of its
    // own): an entry the file holds without an id stays without one.
    void readProgram(Options& settings, EntryTable& entries, const std::tm& today);
    // Ids for the loaded entries that have none, written into the file in one save where it
    // holds none for them yet: two copies that start together on such a file both keep the
    // one that reached it first. True when nothing was to be written or the save succeeded.
    bool storeMissingEntryIds(EntryTable& entries);
    // The ids the saves since the last call found or wrote in the file, into the table: where
    // another copy gave an entry its id first, this copy takes that one.
    void adoptStoredIds(EntryTable& entries);
    // The title the older layout kept for entry index ("Ent%d" of section CONNECT).
    std::string legacyTitle(int index);

    // The four counters of one entry and the days they belong to (TodayDOY, ResetDay), written
    // at every session end. A start before the full save must find them: while the file still
    // holds an imported older layout, the entries are first written in the current layout as
    // that import read them, with Version "3.0"; while it holds no entry, the first entry is
    // written whole with its count.
    bool saveEntryTotals(const ConnectionEntry& entry, int index);
    // saveEntryTotals in two steps, for the caller to mark the journal in between: the first
    // takes the file's lock, merges and gives the counters the file is to hold (empty where the
    // file cannot be read; the writes wait), the second writes them. With a journal's id, the
    // save puts it into Recovered in the same replace: a start that finds the journal left
    // after the save finds the id, and does not count the journal again.
    std::optional<EntryTotals> prepareEntryTotals(const ConnectionEntry& entry, int index,
                                                  const std::string& journalId);
    bool finishSave();
    // Whether the file holds the id of a journal counted already, as it is on disk now.
    bool journalRecovered(const std::string& journalId);
    bool saveSettings(bool generalOnly, const Options& settings, const EntryTable& entries,
                      const WindowPlacement& window);
    bool fullSaveDone() const { return fullSaveDone_; }
    // NumEntries and the section of every stored entry, when an entry was added or deleted: a
    // session that ends later writes its totals into the section of the entry's new index, and
    // the file must already hold that entry there. Not the full save: that comes at shutdown.
    bool saveEntries(const EntryTable& entries);
    // The section of stored entry `index`, when its connection sheet was accepted: a journal of
    // a later session must find the entry in the file as it is now.
    bool saveEntry(const EntryTable& entries, int index);

    // This copy set counters of entry `index` back (bits of ResetCounters): at the next save
    // their values replace the file's instead of adding to them.
    void noteCountersReset(int index, unsigned counters) { writer_.noteCountersReset(index, counters); }
    // Entry k was deleted and the later ones moved down a slot: what this copy last read or
    // wrote of them moves along, so their counters stay merged with the right section.
    void noteEntryDeleted(int k) { writer_.noteEntryDeleted(k); }

    // Why the last save failed, or why the first read found no settings in the file (one that
    // cannot be read, or in an encoding this program does not write); empty after a save that
    // reached the disk.
    const std::string& lastError() const { return writer_.lastError(); }
    // Saves that failed since the last one that reached the disk: 1 marks a new failure, the
    // moment to tell the user.
    int consecutiveFailures() const { return writer_.consecutiveFailures(); }
    // Writes of failed saves, kept for the next save.
    bool hasUnsavedWrites() const { return writer_.hasUnsavedWrites(); }

    // Once after the settings moved to the per-user file because the file's own directory
    // could not be written: the sentence that tells the user where they are now. Empty
    // otherwise, and on every later call.
    std::string takeNotice() { return writer_.takeNotice(); }

    void setWriteFunction(WriteCall write) { writer_.setWriteFunction(std::move(write)); }

private:
    MergingWriter writer_;
    std::string executablePath_;
    bool fullSaveDone_ = false;
};

}  // namespace lm

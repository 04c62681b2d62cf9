// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/EntryTable.h"
#include "engine/Options.h"
#include "settings/EntryKeys.h"
#include "settings/FileStore.h"
#include "settings/GeneralKeys.h"
#include "settings/ProfileDocument.h"
#include "settings/WriteBatch.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lm {

// The settings file as this copy of the program knows it, and the writes it has still to make.
// The file is read once, at the first call of document(). Every commit is one atomic replace
// of the file as it is on disk then, and writes only what this copy changed since it last read
// or wrote the file: another copy running on the same file keeps its options, entries and
// sessions. Counters are merged (see addMergedTotalsWrites); options and entry keys this copy
// changed win. Writes that fail wait in memory for the next commit.
class MergingWriter {
public:
    // perUserPath: where the file goes when the directory of path cannot be written; empty for
    // nowhere. defaultCaptureFile: the capture file's name where GENERAL names none, and which
    // a save writes as no name.
    MergingWriter(std::string path, std::string perUserPath, std::string defaultCaptureFile);

    const std::string& path() const { return path_; }
    // The file as this copy last read or wrote it.
    const ProfileDocument& document();
    // GENERAL and FONTS of document, the capture file's name defaulting to defaultCaptureFile.
    void loadOptions(const ProfileDocument& document, Options& settings) const;
    const std::string& defaultCaptureFile() const { return defaultCaptureFile_; }

    // What this copy read of entry `index`: the base its next writes of the entry are
    // measured against.
    void keepLoadedEntry(int index, const ConnectionEntry& entry, const std::string& title);
    // The day the entries were read on, or imported from an older layout on, which their day
    // values were converted against.
    void keepLoadDay(const std::tm& today) { loadDay_ = today; }
    void keepImportDay(const std::tm& today) { importDay_ = today; }

    // The writes of the next commit. The general options with what a general save writes
    // besides them; an entry's whole section; its counters and days only (or, where its whole
    // section waits already, that section with these counters); the entry count; single keys
    // (IconPos, Recovered), written as they are.
    void writeGeneral(const Options& settings, const GeneralSaveState& state);
    void writeEntry(int index, const ConnectionEntry& entry, const std::string& title);
    void writeEntryTotals(int index, const ConnectionEntry& entry);
    // The entry's id alone, written only where the file holds none for it (see storedIds).
    void writeEntryId(int index, EntryId id);
    void writeEntryCount(std::int16_t count) { pendingEntryCount_ = count; }
    void writeKey(std::string_view section, std::string_view key, std::string value);
    // Writes what waits; false when it could not reach the disk (it waits on, see lastError).
    bool commit();
    // commit in two steps, for a caller that acts between the merge and the write (the session
    // end marks its journal there): prepareCommit takes the file's lock, reads the file where
    // it changed and merges what waits into document(), which then shows what the file is to
    // hold; false where the file cannot be read. finishCommit writes it and gives the lock up.
    bool prepareCommit();
    bool finishCommit();
    // After prepareCommit, the counters of entry `index` as the file is to hold them, with the
    // tenths this copy keeps beyond its whole seconds; empty where the commit writes none.
    std::optional<EntryTotals> preparedTotals(int index) const;
    // The file read again where it changed on disk since this copy last read or wrote it.
    void refresh();

    // The journal of this id is counted by the next commit: the id joins those of key
    // Recovered, beside the ones other copies put there meanwhile.
    void noteRecovered(std::string journalId);
    // Whether Recovered holds the id, as the file is on disk now.
    bool holdsRecovered(const std::string& journalId);
    bool hasUnsavedWrites() const;

    // This copy set counters of entry `index` back (bits of ResetCounters): at the next commit
    // their values replace the file's instead of adding to them.
    void noteCountersReset(int index, unsigned counters);
    // Entry k was deleted and the later ones moved down a slot: what this copy last read or
    // wrote of them moves along, so their counters stay merged with the right section.
    void noteEntryDeleted(int k);

    // The ids of the entries the last commits wrote, as the file holds them now, kNoEntryId for
    // the others; then cleared. An id this copy made but never found on disk gives way to one
    // that another copy stored for the entry meanwhile, so that every copy names it alike.
    std::array<EntryId, kMaxEntries> takeStoredIds() { return std::exchange(storedIds_, {}); }

    // See SettingsFile.
    const std::string& lastError() const { return lastError_; }
    int consecutiveFailures() const { return consecutiveFailures_; }
    std::string takeNotice();
    void setWriteFunction(WriteCall write) { store_.setWriteFunction(std::move(write)); }

private:
    // An entry to write: its id alone, its counters and days (with its id where the file
    // lacks one), or its whole section.
    enum class Part { id, totals, whole };
    struct PendingEntry {
        ConnectionEntry entry;
        std::string title;
        Part part = Part::totals;
    };
    struct PendingGeneral {
        Options settings;
        GeneralSaveState state;
    };
    // What this copy knows of one entry's section, and what it has still to write there. An
    // entry's state moves with the entry when a deletion moves it to another slot.
    struct EntrySync {
        // The texts this copy last read or wrote of the section; a commit writes a key only
        // where its text differs from these (or the file lacks it). The counters and their
        // days are kept apart as numbers, to be merged.
        std::optional<WriteBatch> sectionBase;
        std::optional<EntryTotals> totalsBase;
        unsigned resets = 0;  // counters this copy set back since (bits of ResetCounters)
        // The section the entry was last read from or written to; -1 for none.
        int storedSection = -1;
        // The entry's id was read from the file or written to it by this copy.
        bool idOnDisk = false;
        std::optional<PendingEntry> pending;
    };
    // What a successful commit makes the new bases.
    struct Bases {
        std::optional<WriteBatch> general;
        std::array<std::optional<WriteBatch>, kMaxEntries> sections;
        std::array<std::optional<EntryTotals>, kMaxEntries> totals;
        std::array<EntryId, kMaxEntries> ids{};
    };

    Options asStored(Options settings) const;
    struct Prepared {
        FileDescriptor lock;
        Bases bases;
    };

    // document() brought up to the file on disk; false (with error) where it cannot be read.
    bool readIfChanged(std::string* error);
    WriteBatch generalTexts(const ProfileDocument& document) const;
    // The writes waiting, against the file as it is now; bases receives what they make the
    // bases once they are on disk.
    WriteBatch pendingWrites(const ProfileDocument& current, Bases& bases) const;
    void addPendingGeneral(WriteBatch& batch, const ProfileDocument& current, Bases& bases) const;
    void addPendingEntry(WriteBatch& batch, const ProfileDocument& current, std::size_t index, Bases& bases) const;
    void committed(Bases& bases);
    bool moveToPerUserFile(const ProfileDocument& current, Bases& bases, const std::string& besideError);
    void fail(std::string error);

    std::string path_;
    std::string perUserPath_;
    std::string defaultCaptureFile_;
    FileStore store_;
    std::optional<ProfileDocument> document_;
    // The file's stamp when document_ was read or written; empty when document_ holds writes
    // that are not on disk.
    std::optional<FileStore::Stamp> documentStamp_;

    // The texts this copy last read or wrote for GENERAL and FONTS, the base of their writes
    // as EntrySync::sectionBase is of an entry's.
    std::optional<WriteBatch> generalBase_;
    std::array<EntrySync, kMaxEntries> entries_;
    // The day the entries were read on, and the day an older layout was imported on, which
    // their day values were converted against.
    std::optional<std::tm> loadDay_;
    std::optional<std::tm> importDay_;
    std::optional<PendingGeneral> pendingGeneral_;
    std::optional<std::int16_t> pendingEntryCount_;
    WriteBatch pendingKeys_;
    std::vector<std::string> pendingRecovered_;
    std::optional<Prepared> prepared_;
    std::array<EntryId, kMaxEntries> storedIds_{};

    std::string lastError_;
    int consecutiveFailures_ = 0;
    std::string notice_;
};

}  // namespace lm

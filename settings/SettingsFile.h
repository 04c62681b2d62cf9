#pragma once

#include "settings/EntryKeys.h"
#include "engine/EntryTable.h"
#include "settings/FileStore.h"
#include "settings/GeneralKeys.h"
#include "engine/Options.h"
#include "settings/ProfileDocument.h"
#include "settings/WindowPlacement.h"
#include "settings/WriteBatch.h"

#include <array>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lm {

// The executable's path with the extension of its file name (from its last ".") replaced by
// ext; appended where the name has none.
std::string modulePathWithExt(const std::string& executablePath, const std::string& ext);

// Owner of the settings file: every option and every total of the program. The file is read
// and parsed once, on the first read. Every save is one atomic replace of the file as it is on
// disk then, and writes only what this copy changed since it last read or wrote the file:
// another copy running on the same file keeps its options, entries and sessions. Counters
// are merged (see addMergedTotalsWrites); options and entry keys this copy changed win.
class SettingsFile {
public:
    // Beside the executable, or in the per-user configuration directory when the executable's
    // directory cannot be written and holds no settings file. No file is read.
    static SettingsFile forExecutable(const std::string& executablePath);
    SettingsFile(std::string path, std::string executablePath);
    // perUserPath: where the settings go when the directory of path cannot be written.
    SettingsFile(std::string path, std::string executablePath, std::string perUserPath);

    const std::string& path() const { return path_; }
    const std::string& executablePath() const { return executablePath_; }
    // The settings file's directory, ending with its separator.
    std::string directory() const;

    // Every option of GENERAL and the font of FONTS.
    void loadGeneral(Options& settings) const;
    void loadFonts(FontDescription& font) const;
    std::string version() const;
    // NumEntries brought into 0 .. 32 by the number its text spells.
    int numEntries() const;
    int last() const;
    std::pair<int, int> winPos() const;
    std::pair<int, int> iconPos() const;
    bool writeIconPos(int left, int top);
    // The device file of COM port `port` when key "COM{port}Device" names one, else empty.
    std::string comDevice(int port) const;
    // Names the device of COM port `port` for the next saveSettings, which writes the key only
    // where it changes; an empty path stands for the system's own device.
    void setComDevice(int port, std::string path);

    // Fills slots 0 .. numEntries()-1 and appends their titles (the current layout).
    void loadEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today) const;
    // Reads an older layout into the same places, and turns on the sound enables it implies
    // in settings (already filled by loadGeneral).
    void importOldLayout(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today,
                         Options& settings) const;
    // loadEntries or importOldLayout, as Version selects.
    void loadAllEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today,
                        Options& settings) const;
    // Everything a start reads, the one way the program loads: the options, then the entries
    // with their titles (a fresh "Connection 1" when the file holds none), then the New Entry
    // slot with its line while the table has room.
    void loadProgram(Options& settings, EntryTable& entries, std::vector<std::string>& titles,
                     const std::tm& today) const;
    // The title the older layout kept for entry index ("Ent%d" of section CONNECT).
    std::string legacyTitle(int index) const;

    // The four counters of one entry and the days they belong to (TodayDOY, ResetDay), written
    // at every session end. A start before the full save must find them: while the file still
    // holds an imported older layout, the entries are first written in the current layout as
    // that import read them, with Version "3.0"; while it holds no entry, the first entry is
    // written whole with its count.
    bool saveEntryTotals(const ConnectionEntry& entry, int index);
    // The totals of a session recovered from its journal, saved with the journal's id in one
    // replace: a recovery cut short after its save finds the id and does not count it again.
    bool saveRecoveredTotals(const ConnectionEntry& entry, int index, const std::string& journalId);
    bool journalRecovered(const std::string& journalId) const;
    bool saveSettings(bool generalOnly, const Options& settings, const EntryTable& entries,
                      const std::vector<std::string>& titles, const WindowPlacement& window);
    bool fullSaveDone() const { return fullSaveDone_; }
    // NumEntries and the section of every stored entry, when an entry was added or deleted: a
    // session that ends later writes its totals into the section of the entry's new index, and
    // the file must already hold that entry there. Not the full save: that comes at shutdown.
    bool saveEntries(const EntryTable& entries, const std::vector<std::string>& titles);

    // This copy set counters of entry `index` back (bits of ResetCounters): at the next save
    // their values replace the file's instead of adding to them.
    void noteCountersReset(int index, unsigned counters);
    // Entry k was deleted and the later ones moved down a slot: what this copy last read or
    // wrote of them moves along, so their counters stay merged with the right section.
    void noteEntryDeleted(int k);

    // Why the last save failed, or why the first read found no settings in the file (one that
    // cannot be read, or in an encoding this program does not write); empty after a save that
    // reached the disk.
    const std::string& lastError() const { return lastError_; }
    // Saves that failed since the last one that reached the disk: 1 marks a new failure, the
    // moment to tell the user.
    int consecutiveFailures() const { return consecutiveFailures_; }
    // Writes of failed saves, kept for the next save.
    bool hasUnsavedWrites() const;

    // Once after the settings moved to the per-user file because the file's own directory
    // could not be written: the sentence that tells the user where they are now. Empty
    // otherwise, and on every later call.
    std::string takeNotice();

    void setWriteFunction(WriteCall write) { store_.setWriteFunction(std::move(write)); }

private:
    // An entry this copy is to write: its counters and days only, or its whole section.
    struct PendingEntry {
        ConnectionEntry entry;
        std::string title;
        bool whole = false;
    };
    struct PendingGeneral {
        Options settings;
        GeneralSaveState state;
    };
    // What this copy knows of one entry's section, and what it has still to write there. An
    // entry's state moves with the entry when a deletion moves it to another slot.
    struct EntrySync {
        // The texts this copy last read or wrote of the section; a save writes a key only
        // where its text differs from these (or the file lacks it). The counters and their
        // days are kept apart as numbers, to be merged.
        std::optional<WriteBatch> sectionBase;
        std::optional<EntryTotals> totalsBase;
        unsigned resets = 0;  // counters this copy set back since (bits of ResetCounters)
        // The section the entry was last read from or written to; -1 for none.
        int storedSection = -1;
        std::optional<PendingEntry> pending;
    };
    // What a successful commit makes the new bases.
    struct Bases {
        std::optional<WriteBatch> general;
        std::array<std::optional<WriteBatch>, kMaxEntries> sections;
        std::array<std::optional<EntryTotals>, kMaxEntries> totals;
    };

    const ProfileDocument& document() const;
    // GENERAL and FONTS of document, the capture file's name defaulting to one beside the executable.
    void loadGeneralFrom(const ProfileDocument& document, Options& settings) const;
    WriteBatch generalTexts(const ProfileDocument& document) const;
    // The texts of the section of storedIndex, named as the section of index.
    static WriteBatch sectionTexts(const ProfileDocument& document, int storedIndex, int index, const std::tm& today);
    void keepLoadedEntry(int index, const ConnectionEntry& entry, const std::string& title) const;
    static bool holdsCurrentLayout(const ProfileDocument& document);
    static int entryCountIn(const ProfileDocument& document);
    void addImportedEntriesInCurrentLayout(WriteBatch& batch, const ProfileDocument& current, const std::tm& today) const;
    // The count and Version of a file that holds one entry, then that entry's section.
    static void addFirstEntry(WriteBatch& batch, const WriteBatch& section);
    WriteBatch pendingWrites(const ProfileDocument& current, Bases& bases) const;
    bool commit();
    void committed(Bases& bases);
    bool moveToPerUserFile(const ProfileDocument& current, Bases& bases, const std::string& besideError);
    void fail(std::string error);

    // The texts this copy last read or wrote for GENERAL and FONTS, the base of their writes
    // as EntrySync::sectionBase is of an entry's.
    mutable std::optional<WriteBatch> generalBase_;
    mutable std::array<EntrySync, kMaxEntries> entries_;
    std::optional<PendingGeneral> pendingGeneral_;
    // The entry count of a saveEntries still to reach the file.
    std::optional<std::int16_t> pendingEntryCount_;
    // The file's stamp when document_ was read or written; empty when document_ holds writes
    // that are not on disk.
    mutable std::optional<FileStore::Stamp> documentStamp_;


    std::string path_;
    std::string executablePath_;
    std::string perUserPath_;
    std::string notice_;
    bool fullSaveDone_ = false;
    mutable std::string lastError_;
    int consecutiveFailures_ = 0;
    FileStore store_;
    mutable std::optional<ProfileDocument> document_;
    // The day an older layout was imported on, which its day values were converted against.
    mutable std::optional<std::tm> importDay_;
    // The day the entries were read on, which their day values were converted against.
    mutable std::optional<std::tm> loadDay_;
    WriteBatch unsaved_;  // single keys (IconPos, COM devices) of failed saves
    std::map<int, std::string> comDevices_;  // set since the last saveSettings
};

}  // namespace lm

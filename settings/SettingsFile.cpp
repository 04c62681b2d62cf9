// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

#include "platform/Directory.h"
#include "settings/EntryKeys.h"
#include "settings/GeneralKeys.h"
#include "settings/OldLayoutImport.h"
#include "settings/ProfileText.h"
#include "settings/SettingsLocation.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace lm {

namespace {

// Carries options, entries and totals between the settings file and the program's tables. Loads
// read the writer's document and hand each entry back to the writer as it was read, which gives
// later saves their base for merging. Saves queue their writes in the writer and then commit them
// together. Loading runs from options to entries to the free slot, and loadProgram then fills in
// missing ids. The one save in two steps is prepareEntryTotals, which finishSave has to complete.
constexpr const char* kSettingsExtension = ".INI";
constexpr const char* kCaptureExtension = ".TXT";
constexpr const char* kDefaultIconPos = "141,159";
// readString counts a terminator in the buffer size, so 31 lets 30 characters through.
constexpr std::size_t kIconPosBuffer = 31;
constexpr std::size_t kLegacyTitleBuffer = 64;
// "left,top[,...]": the numbers before the first comma and up to the next one.
std::pair<int, int> positionPair(const std::string& text) {
    // Without a comma, first is the whole text and second is empty, which decimalValue reads as 0.
    const std::size_t comma = text.find(',');
    const std::string_view first = std::string_view(text).substr(0, comma);
    const std::string_view second =
        comma == std::string::npos ? std::string_view{} : std::string_view(text).substr(comma + 1);
    // Each number keeps its low 16 bits, read as signed: "65535,10" gives -1 and 10. A third
    // number, as in "141,159,7", is cut off at the second comma.
    return {static_cast<std::int16_t>(decimalValue(first)),
            static_cast<std::int16_t>(decimalValue(second.substr(0, second.find(','))))};
}

}  // namespace

SettingsFile SettingsFile::forExecutable(const std::string& executablePath) {
    const std::string beside = modulePathWithExt(executablePath, kSettingsExtension);
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string perUser = perUserSettingsPath(beside, xdgConfigHome, home);
    const std::string chosen = chooseSettingsPath(beside, xdgConfigHome, home);
    // When the per-user file is already the chosen one, the fallback path stays empty, since there
    // is nowhere else to move to.
    return SettingsFile(chosen, executablePath, chosen == perUser ? std::string{} : perUser);
}

SettingsFile::SettingsFile(std::string path, std::string executablePath)
    : SettingsFile(std::move(path), std::move(executablePath), std::string{}) {}

// The capture file keeps the program's name, beside the settings file: an installed program
// cannot write its own directory.
SettingsFile::SettingsFile(std::string path, std::string executablePath, std::string perUserPath)
    : writer_(path, std::move(perUserPath),
              besideOf(path, fileNameOf(modulePathWithExt(executablePath, kCaptureExtension)))),
      executablePath_(std::move(executablePath)) {}

std::string SettingsFile::directory() const { return besideOf(path(), ""); }

void SettingsFile::loadGeneral(Options& settings) { writer_.loadOptions(writer_.document(), settings); }

std::string SettingsFile::version() { return storedVersion(writer_.document()); }

int SettingsFile::numEntries() { return storedEntryCount(writer_.document()); }

// The 32-bit value is narrowed to its low 16 bits, so a stored 65535 comes back as -1.
int SettingsFile::last() { return static_cast<std::int16_t>(writer_.document().readInt(kGeneralSection, kLastKey, 0)); }

std::pair<int, int> SettingsFile::winPos() { return positionPair(storedWinPos(writer_.document())); }

std::pair<int, int> SettingsFile::iconPos() {
    return positionPair(writer_.document().readString(kGeneralSection, kIconPosKey, kDefaultIconPos, kIconPosBuffer));
}

// False means the commit failed; the position then stays queued for the next save.
bool SettingsFile::writeIconPos(int left, int top) {
    writer_.writeKey(kGeneralSection, kIconPosKey, std::to_string(left) + "," + std::to_string(top));
    return writer_.commit();
}

void SettingsFile::loadEntries(EntryTable& entries, const std::tm& today) {
    const int count = numEntries();
    writer_.keepLoadDay(today);
    for (int i = 0; i < count; ++i) {
        entries.newEntry(i);
        std::string title;
        loadEntryKeys(writer_.document(), i, entries.slot(i), title, today);
        // This has to come before setTitle, which moves title away and would leave the writer with
        // an emptied string.
        writer_.keepLoadedEntry(i, entries.slot(i), title);
        entries.setTitle(i, std::move(title));
    }
}

void SettingsFile::importOldLayout(EntryTable& entries, const std::tm& today, Options& settings) {
    const OldLayoutImport import(writer_.document(), version());
    const int count = numEntries();
    writer_.keepLoadDay(today);
    for (int i = 0; i < count; ++i) {
        entries.newEntry(i);
        std::string title;
        import.importEntry(i, entries.slot(i), title, today);
        writer_.keepLoadedEntry(i, entries.slot(i), title);
        entries.setTitle(i, std::move(title));
    }
    // With no entries nothing was imported, so the sound options stay as loadGeneral set them and
    // no import day is noted.
    if (count > 0) {
        import.applySoundEnables(settings);
        writer_.keepImportDay(today);
    }
}

void SettingsFile::loadAllEntries(EntryTable& entries, const std::tm& today, Options& settings) {
    // Only the first character decides: "3.0" selects the current layout, and any other text, an
    // empty one included, goes to the import.
    if (version().starts_with('3')) {
        loadEntries(entries, today);
    } else {
        importOldLayout(entries, today, settings);
    }
}

void SettingsFile::loadProgram(Options& settings, EntryTable& entries, const std::tm& today) {
    readProgram(settings, entries, today);
    // One entry in the table while the file counts none means that startUp made it. Its id is set
    // in memory only, and no write is queued for it here.
    if (entries.entryCount() == 1 && numEntries() <= 0) {
        entries.slot(0).id = newEntryId();
    } else {
        storeMissingEntryIds(entries);
    }
}

// The options come first because importing an older layout turns on sound enables in settings,
// which a later loadGeneral could overwrite. Entries are read only when startUp returns false. The
// New Entry slot comes last, as its index is the final entry count.
void SettingsFile::readProgram(Options& settings, EntryTable& entries, const std::tm& today) {
    loadGeneral(settings);
    if (!entries.startUp(numEntries())) loadAllEntries(entries, today, settings);
    if (entries.hasNewEntrySlot()) entries.newEntry(entries.entryCount());
}

bool SettingsFile::storeMissingEntryIds(EntryTable& entries) {
    bool missing = false;
    for (int i = 0; i < entries.entryCount(); ++i) {
        ConnectionEntry& entry = entries.slot(i);
        // Ids already present are left alone, so running this again changes nothing.
        if (entry.id != kNoEntryId) continue;
        entry.id = newEntryId();
        writer_.writeEntryId(i, entry.id);
        missing = true;
    }
    // A file that could not be read is not written over; the ids wait for its next save.
    if (!missing || !lastError().empty()) return !missing;
    const bool saved = writer_.commit();
    // Runs after the commit because only the merge with the file shows whether another copy stored
    // an id first. It runs after a failed commit too.
    adoptStoredIds(entries);
    return saved;
}

void SettingsFile::adoptStoredIds(EntryTable& entries) {
    const std::array<EntryId, kMaxEntries> stored = writer_.takeStoredIds();
    for (int i = 0; i < entries.entryCount(); ++i) {
        // A slot without a stored id keeps the one it has in the table. The entry count must not
        // exceed kMaxEntries, the size of stored.
        if (stored[static_cast<std::size_t>(i)] != kNoEntryId) entries.slot(i).id = stored[static_cast<std::size_t>(i)];
    }
}

std::string SettingsFile::legacyTitle(int index) {
    return OldLayoutImport::entryLine(
        writer_.document(), OldLayoutImport::kEntrySection, index, "", kLegacyTitleBuffer);
}

bool SettingsFile::saveEntryTotals(const ConnectionEntry& entry, int index) {
    // An index out of range is refused before anything is queued, so no stray section can reach a
    // later commit.
    if (index < 0 || index >= kMaxEntries) return false;
    writer_.writeEntryTotals(index, entry);
    return writer_.commit();
}

bool SettingsFile::journalRecovered(const std::string& journalId) { return writer_.holdsRecovered(journalId); }

std::optional<EntryTotals> SettingsFile::prepareEntryTotals(const ConnectionEntry& entry, int index,
                                                            const std::string& journalId) {
    if (index < 0 || index >= kMaxEntries) return std::nullopt;
    writer_.writeEntryTotals(index, entry);
    // Queued before prepareCommit so that the id and the counters go out in the same save. An
    // empty journalId leaves no mark.
    if (!journalId.empty()) writer_.noteRecovered(journalId);
    // An empty result has two meanings: for a bad index nothing was queued, while here the writes
    // stay with the writer for a later save.
    if (!writer_.prepareCommit()) return std::nullopt;
    return writer_.preparedTotals(index);
}

bool SettingsFile::finishSave() { return writer_.finishCommit(); }

bool SettingsFile::saveSettings(bool generalOnly, const Options& settings, const EntryTable& entries,
                                const WindowPlacement& window) {
    // After one successful full save, further full saves report success without writing. Saves of
    // the general options alone still go through.
    if (!generalOnly && fullSaveDone_) return true;
    writer_.writeGeneral(settings, GeneralSaveState{entries.entryCount(), entries.currentEntry(), window, true});
    if (!generalOnly) {
        for (int i = 0; i < entries.entryCount(); ++i) writer_.writeEntry(i, entries.slot(i), entries.title(i));
    }
    const bool saved = writer_.commit();
    // Set only on success, so a full save that failed can be tried again.
    if (saved && !generalOnly) fullSaveDone_ = true;
    return saved;
}

// The sections and the count go out in one commit, so the file does not get a count without its
// entries. fullSaveDone_ is left alone, and the full save at shutdown still runs.
bool SettingsFile::saveEntries(const EntryTable& entries) {
    for (int i = 0; i < entries.entryCount(); ++i) writer_.writeEntry(i, entries.slot(i), entries.title(i));
    writer_.writeEntryCount(entries.entryCount());
    return writer_.commit();
}

bool SettingsFile::saveEntry(const EntryTable& entries, int index) {
    // The bound is the number of entries in the table, not kMaxEntries, so the New Entry slot at
    // index entryCount() is refused.
    if (index < 0 || index >= entries.entryCount()) return false;
    writer_.writeEntry(index, entries.slot(index), entries.title(index));
    return writer_.commit();
}

}  // namespace lm

#include "settings/SettingsFile.h"

#include "platform/Directory.h"
#include "settings/EntryKeys.h"
#include "settings/GeneralKeys.h"
#include "settings/OldLayoutImport.h"
#include "settings/ProfileText.h"
#include "settings/SettingsLocation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace lm {

namespace {

constexpr const char* kSettingsExtension = ".INI";
constexpr const char* kCaptureExtension = ".TXT";
constexpr const char* kDefaultVersion = "xxxxx";
constexpr const char* kDefaultWinPos = "141,159,357,162";
constexpr const char* kDefaultIconPos = "141,159";
constexpr std::size_t kVersionBuffer = 255;
constexpr std::size_t kWinPosBuffer = 255;
constexpr std::size_t kIconPosBuffer = 31;
constexpr std::size_t kDeviceBuffer = 255;
constexpr std::size_t kLegacyTitleBuffer = 64;
constexpr const char* kRecoveredKey = "Recovered";
constexpr std::size_t kRecoveredBuffer = 1024;
// Enough for every copy of the program that can have been killed on one file at once.
constexpr std::size_t kRecoveredKept = 8;

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// Text in two or four bytes a character reads as nothing this program knows, and a save
// would add single-byte lines to it: such a file is left alone, as one that cannot be read.
bool isTextByte(char c) { return c == '\t' || c == '\r' || c == '\n' || (c >= ' ' && c <= '~'); }

// UTF-16 without a mark: ASCII characters with a zero byte after (or before) each one.
bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.size() < 4) return false;
    const bool little = isTextByte(bytes[0]) && bytes[1] == '\0' && isTextByte(bytes[2]) && bytes[3] == '\0';
    const bool big = bytes[0] == '\0' && isTextByte(bytes[1]) && bytes[2] == '\0' && isTextByte(bytes[3]);
    return little || big;
}

std::string encodingProblem(const std::string& path, std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)) || looksLikeUtf16(bytes)) {
        return "Cannot read " + path + ": the file is UTF-16 or UTF-32 text; save it as UTF-8 or ANSI text";
    }
    return {};
}

// The file as the settings layer takes it: a file in an encoding it cannot read counts as
// one that failed to be read.
FileStore::ReadResult readSettingsFile(const FileStore& store, const std::string& path) {
    FileStore::ReadResult file = store.read(path);
    if (file.status != FileStore::ReadStatus::read) return file;
    std::string problem = encodingProblem(path, file.bytes);
    if (!problem.empty()) {
        file.status = FileStore::ReadStatus::failed;
        file.error = std::move(problem);
        file.bytes.clear();
    }
    return file;
}

// "left,top[,...]": the numbers before the first comma and up to the next one.
std::pair<int, int> positionPair(const std::string& text) {
    const std::size_t comma = text.find(',');
    const std::string_view first = std::string_view(text).substr(0, comma);
    const std::string_view second = comma == std::string::npos ? std::string_view{}
                                                               : std::string_view(text).substr(comma + 1);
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
    return SettingsFile(chosen, executablePath, chosen == perUser ? std::string{} : perUser);
}

SettingsFile::SettingsFile(std::string path, std::string executablePath)
    : SettingsFile(std::move(path), std::move(executablePath), std::string{}) {}

SettingsFile::SettingsFile(std::string path, std::string executablePath, std::string perUserPath)
    : path_(std::move(path)), executablePath_(std::move(executablePath)), perUserPath_(std::move(perUserPath)) {
    for (std::size_t i = 0; i < kMaxEntries; ++i) entries_[i].storedSection = static_cast<int>(i);
}

std::string SettingsFile::directory() const { return besideOf(path_, ""); }

void SettingsFile::loadGeneral(Options& settings) const { loadGeneralFrom(document(), settings); }

void SettingsFile::loadGeneralFrom(const ProfileDocument& document, Options& settings) const {
    loadGeneralKeys(document, settings);
    if (settings.captureFile.empty()) settings.captureFile = modulePathWithExt(executablePath_, kCaptureExtension);
    loadFontKeys(document, settings.floatFont);
}

void SettingsFile::loadFonts(FontDescription& font) const { loadFontKeys(document(), font); }

std::string SettingsFile::version() const {
    return document().readString(kGeneralSection, kVersionKey, kDefaultVersion, kVersionBuffer);
}

int SettingsFile::numEntries() const { return entryCountIn(document()); }

int SettingsFile::last() const {
    return static_cast<std::int16_t>(document().readInt(kGeneralSection, kLastKey, 0));
}

std::pair<int, int> SettingsFile::winPos() const {
    return positionPair(document().readString(kGeneralSection, kWinPosKey, kDefaultWinPos, kWinPosBuffer));
}

std::pair<int, int> SettingsFile::iconPos() const {
    return positionPair(document().readString(kGeneralSection, kIconPosKey, kDefaultIconPos, kIconPosBuffer));
}

bool SettingsFile::writeIconPos(int left, int top) {
    unsaved_.set(kGeneralSection, kIconPosKey, std::to_string(left) + "," + std::to_string(top));
    return commit();
}

std::string SettingsFile::comDevice(int port) const {
    return document().readString(kGeneralSection, comDeviceKey(port), "", kDeviceBuffer);
}

void SettingsFile::setComDevice(int port, std::string path) { comDevices_[port] = std::move(path); }

void SettingsFile::loadEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today) const {
    const int count = numEntries();
    loadDay_ = today;
    for (int i = 0; i < count; ++i) {
        entries.newEntry(i);
        std::string title;
        loadEntryKeys(document(), i, entries.slot(i), title, today);
        keepLoadedEntry(i, entries.slot(i), title);
        titles.push_back(std::move(title));
    }
}

void SettingsFile::importOldLayout(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today,
                                   Options& settings) const {
    const OldLayoutImport import(document(), version());
    const int count = numEntries();
    loadDay_ = today;
    for (int i = 0; i < count; ++i) {
        entries.newEntry(i);
        std::string title;
        import.importEntry(i, entries.slot(i), title, today);
        keepLoadedEntry(i, entries.slot(i), title);
        titles.push_back(std::move(title));
    }
    if (count > 0) {
        import.applySoundEnables(settings);
        importDay_ = today;
    }
}

void SettingsFile::loadAllEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today,
                                  Options& settings) const {
    if (version().starts_with('3')) {
        loadEntries(entries, titles, today);
    } else {
        importOldLayout(entries, titles, today, settings);
    }
}

void SettingsFile::loadProgram(Options& settings, EntryTable& entries, std::vector<std::string>& titles,
                               const std::tm& today) const {
    loadGeneral(settings);
    titles.clear();
    if (entries.startUp(numEntries())) {
        titles.emplace_back(kFirstEntryText);
    } else {
        loadAllEntries(entries, titles, today, settings);
    }
    if (entries.hasNewEntrySlot()) {
        entries.newEntry(entries.entryCount());
        titles.emplace_back(kNewEntryText);
    }
}

std::string SettingsFile::legacyTitle(int index) const {
    return OldLayoutImport::entryLine(document(), OldLayoutImport::kEntrySection, index, "", kLegacyTitleBuffer);
}

bool SettingsFile::saveEntryTotals(const ConnectionEntry& entry, int index) {
    if (index < 0 || index >= kMaxEntries) return false;
    std::optional<PendingEntry>& pending = entries_[static_cast<std::size_t>(index)].pending;
    if (pending && pending->whole) {
        pending->entry = entry;
    } else {
        pending = PendingEntry{entry, {}, false};
    }
    return commit();
}

bool SettingsFile::journalRecovered(const std::string& journalId) const {
    const std::vector<std::string> done =
        commaSeparated(document().readString(kGeneralSection, kRecoveredKey, "", kRecoveredBuffer));
    return std::find(done.begin(), done.end(), journalId) != done.end();
}

bool SettingsFile::saveRecoveredTotals(const ConnectionEntry& entry, int index, const std::string& journalId) {
    std::vector<std::string> done =
        commaSeparated(document().readString(kGeneralSection, kRecoveredKey, "", kRecoveredBuffer));
    done.push_back(journalId);
    if (done.size() > kRecoveredKept) done.erase(done.begin(), done.end() - static_cast<std::ptrdiff_t>(kRecoveredKept));
    std::string value;
    for (const std::string& id : done) value += (value.empty() ? "" : ",") + id;
    // Waiting writes go out with the next commit, this one's totals among them.
    unsaved_.set(kGeneralSection, kRecoveredKey, value);
    return saveEntryTotals(entry, index);
}

bool SettingsFile::saveSettings(bool generalOnly, const Options& settings, const EntryTable& entries,
                                const std::vector<std::string>& titles, const WindowPlacement& window) {
    if (!generalOnly && fullSaveDone_) return true;
    pendingGeneral_ = PendingGeneral{settings, GeneralSaveState{entries.entryCount(), entries.currentEntry(), window, true}};
    // The devices named since the last save are the user's edits: they win as they are.
    for (const auto& [port, path] : comDevices_) {
        if (path != comDevice(port)) unsaved_.set(kGeneralSection, comDeviceKey(port), path);
    }
    comDevices_.clear();
    if (!generalOnly) {
        for (int i = 0; i < entries.entryCount(); ++i) {
            const std::size_t line = static_cast<std::size_t>(i);
            entries_[line].pending = PendingEntry{entries.slot(i), line < titles.size() ? titles[line] : std::string{}, true};
        }
    }
    const bool saved = commit();
    if (saved && !generalOnly) fullSaveDone_ = true;
    return saved;
}

bool SettingsFile::saveEntries(const EntryTable& entries, const std::vector<std::string>& titles) {
    for (int i = 0; i < entries.entryCount(); ++i) {
        const std::size_t line = static_cast<std::size_t>(i);
        entries_[line].pending = PendingEntry{entries.slot(i), line < titles.size() ? titles[line] : std::string{}, true};
    }
    pendingEntryCount_ = entries.entryCount();
    return commit();
}

void SettingsFile::noteCountersReset(int index, unsigned counters) {
    if (index >= 0 && index < kMaxEntries) entries_[static_cast<std::size_t>(index)].resets |= counters;
}

void SettingsFile::noteEntryDeleted(int k) {
    if (k < 0 || k >= kMaxEntries) return;
    std::move(entries_.begin() + k + 1, entries_.end(), entries_.begin() + k);
    // The emptied last slot has no section of this copy's: its first save writes it whole.
    entries_.back() = EntrySync{};
}

bool SettingsFile::hasUnsavedWrites() const {
    if (!unsaved_.empty() || pendingGeneral_ || pendingEntryCount_) return true;
    return std::any_of(entries_.begin(), entries_.end(), [](const EntrySync& sync) { return sync.pending.has_value(); });
}

const ProfileDocument& SettingsFile::document() const {
    if (!document_) {
        store_.removeStaleTemporaries(path_);
        FileStore::ReadResult file = readSettingsFile(store_, path_);
        if (file.status == FileStore::ReadStatus::failed) lastError_ = file.error;
        document_ = file.status == FileStore::ReadStatus::read ? ProfileDocument::parseOwned(std::move(file.bytes))
                                                               : ProfileDocument{};
        if (file.status == FileStore::ReadStatus::read) documentStamp_ = file.stamp;
        // What this copy now holds in memory, the base its saves are measured against.
        generalBase_ = generalTexts(*document_);
        // Without entries start-up makes the first one fresh.
        if (entryCountIn(*document_) == 0) keepLoadedEntry(0, ConnectionEntry{}, kFirstEntryText);
    }
    return *document_;
}

WriteBatch SettingsFile::generalTexts(const ProfileDocument& document) const {
    Options settings;
    loadGeneralFrom(document, settings);
    WriteBatch texts;
    addGeneralWrites(texts, settings,
                     GeneralSaveState{static_cast<std::int16_t>(entryCountIn(document)),
                                      static_cast<std::int16_t>(document.readInt(kGeneralSection, kLastKey, 0)),
                                      WindowPlacement{}, true});
    texts.set(kGeneralSection, kWinPosKey, document.readString(kGeneralSection, kWinPosKey, kDefaultWinPos, kWinPosBuffer));
    texts.set(kGeneralSection, kVersionKey, document.readString(kGeneralSection, kVersionKey, kDefaultVersion, kVersionBuffer));
    return texts;
}

WriteBatch SettingsFile::sectionTexts(const ProfileDocument& document, int storedIndex, int index, const std::tm& today) {
    ConnectionEntry entry;
    std::string title;
    loadEntryKeys(document, storedIndex, entry, title, today);
    WriteBatch texts;
    addEntryWrites(texts, entry, title, index);
    return texts;
}

void SettingsFile::keepLoadedEntry(int index, const ConnectionEntry& entry, const std::string& title) const {
    WriteBatch section;
    addEntryWrites(section, entry, title, index);
    EntrySync& sync = entries_[static_cast<std::size_t>(index)];
    sync.sectionBase = std::move(section);
    sync.totalsBase = totalsOf(entry);
}

bool SettingsFile::holdsCurrentLayout(const ProfileDocument& document) {
    return document.readString(kGeneralSection, kVersionKey, kDefaultVersion, kVersionBuffer).starts_with('3') ||
           entryCountIn(document) == 0;
}

// By the number the text spells: cut to 16 bits first, "65536" would read as no entry, and a
// save would then write a fresh first entry over the stored one.
int SettingsFile::entryCountIn(const ProfileDocument& document) {
    return document.readIntClamped(kGeneralSection, kNumEntriesKey, 0, 0, kMaxEntries);
}

// What a start would import from the file now, so that the file reads back the same in the
// current layout. This is no full save: edits since the start still wait for the shutdown.
void SettingsFile::addImportedEntriesInCurrentLayout(WriteBatch& batch, const ProfileDocument& current,
                                                     const std::tm& today) const {
    const OldLayoutImport import(current, current.readString(kGeneralSection, kVersionKey, kDefaultVersion, kVersionBuffer));
    for (int i = 0; i < entryCountIn(current); ++i) {
        ConnectionEntry entry;
        std::string title;
        import.importEntry(i, entry, title, today);
        addEntryWrites(batch, entry, title, i);
    }
    Options settings;
    loadGeneralKeys(current, settings);
    import.applySoundEnables(settings);
    batch.set(kGeneralSection, kEnabWarnSndKey, std::to_string(settings.warnSoundOn));
    batch.set(kGeneralSection, kEnabStrtSndKey, std::to_string(settings.startSoundOn));
    batch.set(kGeneralSection, kEnabStopSndKey, std::to_string(settings.endSoundOn));
    batch.set(kGeneralSection, kVersionKey, kCurrentVersion);
}

// With no entry in the file, the table holds the one start-up made (an added or edited entry
// is followed by a general save, which writes the count).
void SettingsFile::addFirstEntry(WriteBatch& batch, const WriteBatch& section) {
    batch.set(kGeneralSection, kNumEntriesKey, "1");
    batch.set(kGeneralSection, kVersionKey, kCurrentVersion);
    batch.merge(section);
}

namespace {

// The writes of `mine`, but where this copy left a key as it was (its text equals the base's)
// and another copy changed it since (the file holds it and reads as another value now), the
// other copy's value. `inFile` holds the texts the file reads as; `fileHas` tells the keys it
// holds. Counters and their days come from the merge instead.
template <typename FileHas>
void addChangedWrites(WriteBatch& batch, const WriteBatch& mine, const WriteBatch* base, const WriteBatch* inFile,
                      FileHas fileHas, const WriteBatch* mergedTotals) {
    for (const WriteBatch::Write& write : mine.writes()) {
        if (mergedTotals && isTotalsKey(write.key)) {
            if (const std::string* merged = mergedTotals->find(write.section, write.key)) {
                batch.set(write.section, write.key, *merged);
            }
            continue;
        }
        const std::string* was = base ? base->find(write.section, write.key) : nullptr;
        const std::string* now = inFile ? inFile->find(write.section, write.key) : nullptr;
        const bool changedElsewhere = was && *was == write.value && now && *now != *was && fileHas(write.key);
        batch.set(write.section, write.key, changedElsewhere ? *now : write.value);
    }
}

}  // namespace

WriteBatch SettingsFile::pendingWrites(const ProfileDocument& current, Bases& bases) const {
    WriteBatch batch;
    batch.merge(unsaved_);
    bool totalsOnly = false;
    for (const EntrySync& sync : entries_) totalsOnly = totalsOnly || (sync.pending && !sync.pending->whole);
    // The options an older layout kept elsewhere come along with the first entries written.
    if ((totalsOnly || pendingEntryCount_) && importDay_ && !holdsCurrentLayout(current)) {
        addImportedEntriesInCurrentLayout(batch, current, *importDay_);
    }

    if (pendingGeneral_) {
        GeneralSaveState state = pendingGeneral_->state;
        // Until the entries are written in the current layout, the file keeps telling its own
        // layout: a start after a general-only save must still find the entries it holds.
        bool anyWhole = false;
        for (const EntrySync& sync : entries_) anyWhole = anyWhole || (sync.pending && sync.pending->whole);
        state.writeVersion = anyWhole || holdsCurrentLayout(current);
        state.stored = &current;
        WriteBatch mine;
        addGeneralWrites(mine, pendingGeneral_->settings, state);
        const WriteBatch inFile = generalTexts(current);
        const auto fileHas = [&current](const std::string& key) {
            return current.hasKey(kGeneralSection, key) || current.hasKey(kFontsSection, key);
        };
        addChangedWrites(batch, mine, generalBase_ ? &*generalBase_ : nullptr, &inFile, fileHas, nullptr);
        WriteBatch next = generalBase_.value_or(WriteBatch{});
        next.merge(mine);
        bases.general = std::move(next);
    }

    if (pendingEntryCount_) {
        // Every entry is written in the current layout, so the file now tells that layout.
        batch.set(kGeneralSection, kVersionKey, kCurrentVersion);
        batch.set(kGeneralSection, kNumEntriesKey, std::to_string(*pendingEntryCount_));
        WriteBatch next = bases.general ? *bases.general : generalBase_.value_or(WriteBatch{});
        next.set(kGeneralSection, kVersionKey, kCurrentVersion);
        next.set(kGeneralSection, kNumEntriesKey, std::to_string(*pendingEntryCount_));
        bases.general = std::move(next);
    }

    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        const EntrySync& sync = entries_[i];
        const std::optional<PendingEntry>& pending = sync.pending;
        if (!pending) continue;
        const int index = static_cast<int>(i);
        if (!pending->whole && index == 0 && entryCountIn(current) == 0) {
            WriteBatch section;
            addEntryWrites(section, pending->entry, kFirstEntryText, 0);
            addFirstEntry(batch, section);
            bases.totals[i] = totalsOf(pending->entry);
            bases.sections[i] = std::move(section);
            continue;
        }
        const int stored = sync.storedSection >= 0 ? sync.storedSection : index;
        WriteBatch totals;
        bases.totals[i] = addMergedTotalsWrites(totals, current, pending->entry,
                                                sync.totalsBase ? &*sync.totalsBase : nullptr, sync.resets, index, stored);
        if (!pending->whole) {
            batch.merge(totals);
            continue;
        }
        WriteBatch mine;
        addEntryWrites(mine, pending->entry, pending->title, index);
        const std::optional<WriteBatch> inFile =
            loadDay_ ? std::optional(sectionTexts(current, stored, index, *loadDay_)) : std::nullopt;
        const std::string storedSection = entrySectionName(stored);
        const auto fileHas = [&](const std::string& key) { return current.hasKey(storedSection, key); };
        addChangedWrites(batch, mine, sync.sectionBase ? &*sync.sectionBase : nullptr, inFile ? &*inFile : nullptr,
                         fileHas, &totals);
        bases.sections[i] = std::move(mine);
    }
    return batch;
}

bool SettingsFile::commit() {
    const FileDescriptor lock = store_.lock(path_);
    const std::optional<FileStore::Stamp> onDisk = store_.stamp(path_);
    // The session-end path reads the file again only when it changed since this copy last
    // read or wrote it.
    if (!document_ || !documentStamp_ || onDisk != documentStamp_) {
        FileStore::ReadResult file = readSettingsFile(store_, path_);
        if (file.status == FileStore::ReadStatus::failed) {
            // What is there cannot be read, so it is not overwritten; the writes wait in memory.
            fail(file.error);
            return false;
        }
        // A copy that had not read the file before has no base: what it writes is its own.
        // The old text goes before the new one is indexed: two copies of a large file at once
        // would double what the program holds.
        document_.reset();
        document_ = file.status == FileStore::ReadStatus::read ? ProfileDocument::parseOwned(std::move(file.bytes))
                                                               : ProfileDocument{};
        documentStamp_ = file.status == FileStore::ReadStatus::read ? std::optional(file.stamp) : std::nullopt;
    }
    ProfileDocument& current = *document_;
    Bases bases;
    pendingWrites(current, bases).applyTo(current);
    if (current.modified()) {
        FileStore::Stamp written;
        bool directoryRefused = false;
        std::string error = store_.replace(path_, current.serialize(), &written, &directoryRefused);
        if (!error.empty() && directoryRefused && !perUserPath_.empty()) return moveToPerUserFile(current, bases, error);
        if (!error.empty()) {
            // document_ now shows what this copy holds, which the disk does not.
            documentStamp_.reset();
            fail(std::move(error));
            return false;
        }
        current.markSaved();
        documentStamp_ = written;
    }
    committed(bases);
    return true;
}

// The pending writes are on disk: they become what this copy last wrote.
void SettingsFile::committed(Bases& bases) {
    if (bases.general) generalBase_ = std::move(bases.general);
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        EntrySync& sync = entries_[i];
        if (bases.sections[i]) sync.sectionBase = std::move(bases.sections[i]);
        if (bases.totals[i]) {
            sync.totalsBase = bases.totals[i];
            sync.storedSection = static_cast<int>(i);
            sync.resets = 0;
        }
        sync.pending.reset();
    }
    pendingGeneral_.reset();
    pendingEntryCount_.reset();
    unsaved_.clear();
    lastError_.clear();
    consecutiveFailures_ = 0;
}

std::string SettingsFile::takeNotice() { return std::exchange(notice_, std::string{}); }

// The file beside the program cannot be replaced: the per-user file takes its place, started
// from it with this save's writes; where another copy made the per-user file already, the
// save goes into that one.
bool SettingsFile::moveToPerUserFile(const ProfileDocument& current, Bases& bases, const std::string& besideError) {
    const std::string beside = path_;
    const std::string perUser = std::exchange(perUserPath_, std::string{});
    path_ = perUser;
    documentStamp_.reset();
    bool saved = false;
    std::string error;
    if (store_.stamp(perUser)) {
        saved = commit();
        error = lastError_;
        if (!saved) --consecutiveFailures_;  // counted once, below
    } else {
        FileStore::Stamp written;
        error = store_.replace(perUser, current.serialize(), &written);
        saved = error.empty();
        if (saved) {
            document_->markSaved();
            documentStamp_ = written;
            committed(bases);
        }
    }
    if (!saved) {
        // Neither place takes the file: the next save tries the one beside the program again.
        path_ = beside;
        perUserPath_ = perUser;
        documentStamp_.reset();
        fail(besideError + "; " + error);
        return false;
    }
    const std::size_t slash = beside.rfind('/');
    notice_ = "The settings and totals are now kept in " + perUser + ", because " +
              (slash == std::string::npos ? std::string(".") : beside.substr(0, slash)) + " cannot be written.";
    return true;
}

void SettingsFile::fail(std::string error) {
    lastError_ = std::move(error);
    ++consecutiveFailures_;
}

}  // namespace lm

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/MergingWriter.h"

#include "settings/OldLayoutImport.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace lm {

namespace {

constexpr const char* kRecoveredKey = "Recovered";
constexpr std::size_t kRecoveredBuffer = 1024;
// The ids of the journals counted last, by recoveries and session ends: enough for every
// journal that can be left beside one file between two starts of the program (24 hex digits
// and a comma each fit the buffer 32 times).
constexpr std::size_t kRecoveredKept = 32;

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

std::vector<std::string> recoveredIds(const ProfileDocument& document) {
    return commaSeparated(document.readString(kGeneralSection, kRecoveredKey, "", kRecoveredBuffer));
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

bool holdsCurrentLayout(const ProfileDocument& document) {
    return storedVersion(document).starts_with('3') || storedEntryCount(document) == 0;
}

// The file holds entry `index`: its section, or in an older layout its line.
bool holdsEntry(const ProfileDocument& document, int index) {
    if (index >= storedEntryCount(document)) return false;
    if (!holdsCurrentLayout(document)) {
        return document.hasKey(OldLayoutImport::kEntrySection, "Ent" + std::to_string(index));
    }
    return document.hasSection(entrySectionName(index));
}

// An entry of a NumEntries beyond the entries the file holds: none at its place nor at the one
// it was read from.
bool madeUpByTheCount(const ProfileDocument& document, int index, int storedIndex) {
    return index < storedEntryCount(document) && !holdsEntry(document, index) && !holdsEntry(document, storedIndex);
}

// Every text of `mine` is the base's but the id (which an entry gets in memory at its start):
// this copy changed nothing in the section.
bool unchangedBesideTheId(const WriteBatch& mine, const WriteBatch& base) {
    return std::all_of(mine.writes().begin(), mine.writes().end(), [&base](const WriteBatch::Write& write) {
        const std::string* was = base.find(write.section, write.key);
        return isEntryIdKey(write.key) || (was && *was == write.value);
    });
}

// The texts of the section of storedIndex, named as the section of index.
WriteBatch sectionTexts(const ProfileDocument& document, int storedIndex, int index, const std::tm& today) {
    ConnectionEntry entry;
    std::string title;
    loadEntryKeys(document, storedIndex, entry, title, today);
    WriteBatch texts;
    addEntryWrites(texts, entry, title, index);
    return texts;
}

// The count and Version of a file that holds one entry, then that entry's section. With no
// entry in the file, the table holds the one start-up made (an added or edited entry is
// followed by a general save, which writes the count).
void addFirstEntry(WriteBatch& batch, const WriteBatch& section) {
    batch.set(kGeneralSection, kNumEntriesKey, "1");
    batch.set(kGeneralSection, kVersionKey, kCurrentVersion);
    batch.merge(section);
}

// What a start would import from the file now, so that the file reads back the same in the
// current layout. This is no full save: edits since the start still wait for the shutdown.
void addImportedEntriesInCurrentLayout(WriteBatch& batch, const ProfileDocument& current, const std::tm& today) {
    const OldLayoutImport import(current, storedVersion(current));
    for (int i = 0; i < storedEntryCount(current); ++i) {
        if (!holdsEntry(current, i)) continue;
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

MergingWriter::MergingWriter(std::string path, std::string perUserPath, std::string defaultCaptureFile)
    : path_(std::move(path)), perUserPath_(std::move(perUserPath)), defaultCaptureFile_(std::move(defaultCaptureFile)) {
    for (std::size_t i = 0; i < kMaxEntries; ++i) entries_[i].storedSection = static_cast<int>(i);
}

const ProfileDocument& MergingWriter::document() {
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
        if (storedEntryCount(*document_) == 0) keepLoadedEntry(0, ConnectionEntry{}, kFirstEntryText);
    }
    return *document_;
}

void MergingWriter::loadOptions(const ProfileDocument& document, Options& settings) const {
    loadGeneralKeys(document, settings);
    if (settings.captureFile.empty()) settings.captureFile = defaultCaptureFile_;
    loadFontKeys(document, settings.floatFont);
}

// The default capture file is written as the empty name that stands for it: it follows the
// settings file wherever that moves, and no folder's depth makes it longer than GrabName holds.
Options MergingWriter::asStored(Options settings) const {
    if (settings.captureFile == defaultCaptureFile_) settings.captureFile.clear();
    return settings;
}

void MergingWriter::keepLoadedEntry(int index, const ConnectionEntry& entry, const std::string& title) {
    WriteBatch section;
    addEntryWrites(section, entry, title, index);
    EntrySync& sync = entries_[static_cast<std::size_t>(index)];
    sync.sectionBase = std::move(section);
    sync.totalsBase = totalsOf(entry);
    sync.idOnDisk = entry.id != kNoEntryId;
}

void MergingWriter::writeGeneral(const Options& settings, const GeneralSaveState& state) {
    pendingGeneral_ = PendingGeneral{settings, state};
}

void MergingWriter::writeEntry(int index, const ConnectionEntry& entry, const std::string& title) {
    if (index >= 0 && index < kMaxEntries) {
        entries_[static_cast<std::size_t>(index)].pending = PendingEntry{entry, title, Part::whole};
    }
}

void MergingWriter::writeEntryTotals(int index, const ConnectionEntry& entry) {
    if (index < 0 || index >= kMaxEntries) return;
    std::optional<PendingEntry>& pending = entries_[static_cast<std::size_t>(index)].pending;
    if (pending && pending->part == Part::whole) {
        pending->entry = entry;
    } else {
        pending = PendingEntry{entry, {}, Part::totals};
    }
}

void MergingWriter::writeEntryId(int index, EntryId id) {
    if (index < 0 || index >= kMaxEntries) return;
    std::optional<PendingEntry>& pending = entries_[static_cast<std::size_t>(index)].pending;
    if (!pending) {
        pending = PendingEntry{ConnectionEntry{}, {}, Part::id};
    }
    pending->entry.id = id;
}

void MergingWriter::writeKey(std::string_view section, std::string_view key, std::string value) {
    pendingKeys_.set(section, key, std::move(value));
}

void MergingWriter::noteRecovered(std::string journalId) { pendingRecovered_.push_back(std::move(journalId)); }

bool MergingWriter::holdsRecovered(const std::string& journalId) {
    refresh();
    const std::vector<std::string> done = recoveredIds(document());
    return std::find(done.begin(), done.end(), journalId) != done.end();
}

bool MergingWriter::hasUnsavedWrites() const {
    if (!pendingKeys_.empty() || !pendingRecovered_.empty() || pendingGeneral_ || pendingEntryCount_) return true;
    return std::any_of(
        entries_.begin(), entries_.end(), [](const EntrySync& sync) { return sync.pending.has_value(); });
}

void MergingWriter::noteCountersReset(int index, unsigned counters) {
    if (index >= 0 && index < kMaxEntries) entries_[static_cast<std::size_t>(index)].resets |= counters;
}

void MergingWriter::noteEntryDeleted(int k) {
    if (k < 0 || k >= kMaxEntries) return;
    std::move(entries_.begin() + k + 1, entries_.end(), entries_.begin() + k);
    // The emptied last slot has no section of this copy's: its first save writes it whole.
    entries_.back() = EntrySync{};
}

WriteBatch MergingWriter::generalTexts(const ProfileDocument& document) const {
    Options settings;
    loadOptions(document, settings);
    WriteBatch texts;
    addGeneralWrites(texts, asStored(settings),
                     GeneralSaveState{static_cast<std::int16_t>(storedEntryCount(document)),
                                      static_cast<std::int16_t>(document.readInt(kGeneralSection, kLastKey, 0)),
                                      WindowPlacement{}, true});
    texts.set(kGeneralSection, kWinPosKey, storedWinPos(document));
    texts.set(kGeneralSection, kVersionKey, storedVersion(document));
    return texts;
}

WriteBatch MergingWriter::pendingWrites(const ProfileDocument& current, Bases& bases) const {
    WriteBatch batch;
    batch.merge(pendingKeys_);
    if (!pendingRecovered_.empty()) {
        std::vector<std::string> done = recoveredIds(current);
        for (const std::string& id : pendingRecovered_) {
            if (std::find(done.begin(), done.end(), id) == done.end()) done.push_back(id);
        }
        if (done.size() > kRecoveredKept) {
            done.erase(done.begin(), done.end() - static_cast<std::ptrdiff_t>(kRecoveredKept));
        }
        std::string value;
        for (const std::string& id : done) value += (value.empty() ? "" : ",") + id;
        batch.set(kGeneralSection, kRecoveredKey, value);
    }
    bool totalsOnly = false;
    for (const EntrySync& sync : entries_) {
        totalsOnly = totalsOnly || (sync.pending && sync.pending->part == Part::totals);
    }
    // The options an older layout kept elsewhere come along with the first entries written.
    if ((totalsOnly || pendingEntryCount_) && importDay_ && !holdsCurrentLayout(current)) {
        addImportedEntriesInCurrentLayout(batch, current, *importDay_);
    }
    addPendingGeneral(batch, current, bases);
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        if (entries_[i].pending) addPendingEntry(batch, current, i, bases);
    }
    return batch;
}

void MergingWriter::addPendingGeneral(WriteBatch& batch, const ProfileDocument& current, Bases& bases) const {
    if (pendingGeneral_) {
        GeneralSaveState state = pendingGeneral_->state;
        // Until the entries are written in the current layout, the file keeps telling its own
        // layout: a start after a general-only save must still find the entries it holds.
        bool anyWhole = false;
        for (const EntrySync& sync : entries_) {
            anyWhole = anyWhole || (sync.pending && sync.pending->part == Part::whole);
        }
        state.writeVersion = anyWhole || holdsCurrentLayout(current);
        state.stored = &current;
        WriteBatch mine;
        addGeneralWrites(mine, asStored(pendingGeneral_->settings), state);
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
}

void MergingWriter::addPendingEntry(WriteBatch& batch, const ProfileDocument& current, std::size_t i,
                                    Bases& bases) const {
    const EntrySync& sync = entries_[i];
    const PendingEntry& pending = *sync.pending;
    const int index = static_cast<int>(i);
    const int stored = sync.storedSection >= 0 ? sync.storedSection : index;
    const std::optional<EntryId> idInFile = storedEntryId(current, stored);
    ConnectionEntry entry = pending.entry;
    if (idInFile && !sync.idOnDisk) entry.id = *idInFile;
    if (pending.part == Part::id) {
        // Only for an entry the file holds: one of a count beyond its sections is not written.
        if (!idInFile && holdsEntry(current, stored)) addEntryIdWrite(batch, entry.id, index);
        return;
    }
    if (pending.part == Part::totals && index == 0 && storedEntryCount(current) == 0) {
        WriteBatch section;
        addEntryWrites(section, entry, kFirstEntryText, 0);
        addFirstEntry(batch, section);
        bases.totals[i] = totalsOf(entry);
        bases.sections[i] = std::move(section);
        return;
    }
    WriteBatch totals;
    bases.totals[i] = addMergedTotalsWrites(totals, current, entry, sync.totalsBase ? &*sync.totalsBase : nullptr,
                                            sync.resets, index, stored, loadDay_ ? &*loadDay_ : nullptr);
    if (pending.part == Part::totals) {
        batch.merge(totals);
        if (storedEntryId(current, index) != entry.id) addEntryIdWrite(batch, entry.id, index);
        return;
    }
    WriteBatch mine;
    addEntryWrites(mine, entry, pending.title, index);
    if (madeUpByTheCount(current, index, stored) && sync.sectionBase && unchangedBesideTheId(mine, *sync.sectionBase)) {
        return;
    }
    const std::optional<WriteBatch> inFile =
        loadDay_ ? std::optional(sectionTexts(current, stored, index, *loadDay_)) : std::nullopt;
    const std::string storedSection = entrySectionName(stored);
    const auto fileHas = [&](const std::string& key) { return current.hasKey(storedSection, key); };
    addChangedWrites(
        batch, mine, sync.sectionBase ? &*sync.sectionBase : nullptr, inFile ? &*inFile : nullptr, fileHas, &totals);
    bases.sections[i] = std::move(mine);
}

bool MergingWriter::readIfChanged(std::string* error) {
    const std::optional<FileStore::Stamp> onDisk = store_.stamp(path_);
    // The session-end path reads the file again only when it changed since this copy last
    // read or wrote it.
    if (document_ && documentStamp_ && onDisk == documentStamp_) return true;
    FileStore::ReadResult file = readSettingsFile(store_, path_);
    if (file.status == FileStore::ReadStatus::failed) {
        if (error) *error = std::move(file.error);
        return false;
    }
    // A copy that had not read the file before has no base: what it writes is its own.
    // The old text goes before the new one is indexed: two copies of a large file at once
    // would double what the program holds.
    document_.reset();
    document_ = file.status == FileStore::ReadStatus::read ? ProfileDocument::parseOwned(std::move(file.bytes))
                                                           : ProfileDocument{};
    documentStamp_ = file.status == FileStore::ReadStatus::read ? std::optional(file.stamp) : std::nullopt;
    return true;
}

void MergingWriter::refresh() {
    if (!prepared_) (void)readIfChanged(nullptr);
}

bool MergingWriter::commit() { return prepareCommit() && finishCommit(); }

bool MergingWriter::prepareCommit() {
    prepared_.reset();
    Prepared prepared{store_.lock(path_), Bases{}};
    std::string error;
    if (!readIfChanged(&error)) {
        // What is there cannot be read, so it is not overwritten; the writes wait in memory.
        fail(std::move(error));
        return false;
    }
    ProfileDocument& current = *document_;
    pendingWrites(current, prepared.bases).applyTo(current);
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        if (entries_[i].pending) {
            prepared.bases.ids[i] = storedEntryId(current, static_cast<int>(i)).value_or(kNoEntryId);
        }
    }
    prepared_ = std::move(prepared);
    return true;
}

std::optional<EntryTotals> MergingWriter::preparedTotals(int index) const {
    if (index < 0 || index >= kMaxEntries || !prepared_) return std::nullopt;
    const auto i = static_cast<std::size_t>(index);
    const std::optional<EntryTotals>& kept = prepared_->bases.totals[i];
    if (!kept || !entries_[i].pending) return std::nullopt;
    ConnectionEntry stored;
    std::string title;
    loadEntryKeys(*document_, index, stored, title, loadDay_.value_or(std::tm{}));
    EntryTotals totals = totalsOf(stored);
    const ConnectionEntry& own = entries_[i].pending->entry;
    for (const auto& [field, mine, base] : {std::tuple{&EntryTotals::totalTime, own.totalTime, kept->totalTime},
                                            std::tuple{&EntryTotals::todayTime, own.todayTime, kept->todayTime},
                                            std::tuple{&EntryTotals::primeTime, own.primeTime, kept->primeTime}}) {
        totals.*field = addTenths(totals.*field, subtractTenths(mine, base));
    }
    return totals;
}

bool MergingWriter::finishCommit() {
    if (!prepared_) return false;
    // Taken out first: a move to the per-user file commits there anew.
    Prepared prepared = std::move(*prepared_);
    prepared_.reset();
    ProfileDocument& current = *document_;
    Bases& bases = prepared.bases;
    if (current.modified()) {
        FileStore::Stamp written;
        bool directoryRefused = false;
        std::string error = store_.replace(path_, current.serialize(), &written, &directoryRefused);
        if (!error.empty() && directoryRefused && !perUserPath_.empty())
            return moveToPerUserFile(current, bases, error);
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
void MergingWriter::committed(Bases& bases) {
    if (bases.general) generalBase_ = std::move(bases.general);
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        EntrySync& sync = entries_[i];
        if (bases.sections[i]) sync.sectionBase = std::move(bases.sections[i]);
        if (bases.totals[i]) {
            sync.totalsBase = bases.totals[i];
            sync.storedSection = static_cast<int>(i);
            sync.resets = 0;
        }
        if (bases.ids[i] != kNoEntryId) {
            sync.idOnDisk = true;
            storedIds_[i] = bases.ids[i];
        }
        sync.pending.reset();
    }
    pendingGeneral_.reset();
    pendingEntryCount_.reset();
    pendingKeys_.clear();
    pendingRecovered_.clear();
    lastError_.clear();
    consecutiveFailures_ = 0;
}

std::string MergingWriter::takeNotice() { return std::exchange(notice_, std::string{}); }

// The file beside the program cannot be replaced: the per-user file takes its place, started
// from it with this save's writes; where another copy made the per-user file already, the
// save goes into that one.
bool MergingWriter::moveToPerUserFile(const ProfileDocument& current, Bases& bases, const std::string& besideError) {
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

void MergingWriter::fail(std::string error) {
    lastError_ = std::move(error);
    ++consecutiveFailures_;
}

}  // namespace lm

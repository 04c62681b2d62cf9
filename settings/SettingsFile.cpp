#include "SettingsFile.h"

#include "EntryKeys.h"
#include "GeneralKeys.h"
#include "OldLayoutImport.h"
#include "ProfileText.h"
#include "SettingsLocation.h"

#include <algorithm>
#include <cstdlib>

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

// "left,top[,...]": the numbers before the first comma and up to the next one.
std::pair<int, int> positionPair(const std::string& text) {
    const std::size_t comma = text.find(',');
    const std::string_view first = std::string_view(text).substr(0, comma);
    const std::string_view second = comma == std::string::npos ? std::string_view{}
                                                               : std::string_view(text).substr(comma + 1);
    return {static_cast<std::int16_t>(decimalValue(first)),
            static_cast<std::int16_t>(decimalValue(second.substr(0, second.find(','))))};
}

std::string comDeviceKey(int port) { return "COM" + std::to_string(port) + "Device"; }

}  // namespace

SettingsFile SettingsFile::forExecutable(const std::string& executablePath) {
    const std::string beside = modulePathWithExt(executablePath, kSettingsExtension);
    return SettingsFile(chooseSettingsPath(beside, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), executablePath);
}

SettingsFile::SettingsFile(std::string path, std::string executablePath)
    : path_(std::move(path)), executablePath_(std::move(executablePath)) {}

std::string SettingsFile::directory() const {
    const std::size_t slash = path_.rfind('/');
    return slash == std::string::npos ? std::string{} : path_.substr(0, slash + 1);
}

void SettingsFile::loadGeneral(MonitorSettings& settings) const {
    loadGeneralKeys(document(), settings);
    if (settings.grabName.empty()) settings.grabName = modulePathWithExt(executablePath_, kCaptureExtension);
    loadFonts(settings.fdFont);
}

void SettingsFile::loadFonts(FdFont& font) const { loadFontKeys(document(), font); }

std::string SettingsFile::version() const {
    return document().readString(kGeneralSection, "Version", kDefaultVersion, kVersionBuffer);
}

int SettingsFile::numEntries() const {
    const auto stored = static_cast<std::int16_t>(document().readInt(kGeneralSection, "NumEntries", 0));
    return std::clamp<int>(stored, 0, kMaxEntries);
}

int SettingsFile::last() const {
    return static_cast<std::int16_t>(document().readInt(kGeneralSection, "Last", 0));
}

std::pair<int, int> SettingsFile::winPos() const {
    return positionPair(document().readString(kGeneralSection, "WinPos", kDefaultWinPos, kWinPosBuffer));
}

std::pair<int, int> SettingsFile::iconPos() const {
    return positionPair(document().readString(kGeneralSection, "IconPos", kDefaultIconPos, kIconPosBuffer));
}

bool SettingsFile::writeIconPos(int left, int top) {
    WriteBatch batch;
    batch.set(kGeneralSection, "IconPos", std::to_string(left) + "," + std::to_string(top));
    return commit(batch);
}

std::string SettingsFile::comDevice(int port) const {
    return document().readString(kGeneralSection, comDeviceKey(port), "", kDeviceBuffer);
}

void SettingsFile::setComDevice(int port, std::string path) { comDevices_[port] = std::move(path); }

void SettingsFile::loadEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today) const {
    const int count = numEntries();
    for (int i = 0; i < count; ++i) {
        entries.newEntry(i);
        std::string title;
        loadEntryKeys(document(), i, entries.slot(i), title, today);
        titles.push_back(std::move(title));
    }
}

void SettingsFile::importOldLayout(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today,
                                   MonitorSettings& settings) const {
    const OldLayoutImport import(document(), version());
    const int count = numEntries();
    for (int i = 0; i < count; ++i) {
        entries.newEntry(i);
        std::string title;
        import.importEntry(i, entries.slot(i), title, today);
        titles.push_back(std::move(title));
    }
    if (count > 0) {
        import.applySoundEnables(settings);
        importDay_ = today;
    }
}

void SettingsFile::loadAllEntries(EntryTable& entries, std::vector<std::string>& titles, const std::tm& today,
                                  MonitorSettings& settings) const {
    if (version().starts_with('3')) {
        loadEntries(entries, titles, today);
    } else {
        importOldLayout(entries, titles, today, settings);
    }
}

void SettingsFile::loadProgram(MonitorSettings& settings, EntryTable& entries, std::vector<std::string>& titles,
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
    return document().readString("CONNECT", "Ent" + std::to_string(index), "", kLegacyTitleBuffer);
}

bool SettingsFile::saveEntryTotals(const ConnEntry& entry, int index) {
    WriteBatch batch;
    if (importDay_ && !fileHoldsCurrentLayout()) addImportedEntriesInCurrentLayout(batch, *importDay_);
    if (index == 0 && numEntries() == 0) addFirstEntry(batch, entry);
    addEntryTotalsWrites(batch, entry, index);
    return commit(batch);
}

bool SettingsFile::journalRecovered(const std::string& journalId) const {
    const std::vector<std::string> done =
        commaSeparated(document().readString(kGeneralSection, kRecoveredKey, "", kRecoveredBuffer));
    return std::find(done.begin(), done.end(), journalId) != done.end();
}

bool SettingsFile::saveRecoveredTotals(const ConnEntry& entry, int index, const std::string& journalId) {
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

bool SettingsFile::saveSettings(bool generalOnly, const MonitorSettings& settings, const EntryTable& entries,
                                const std::vector<std::string>& titles, const WindowPlacement& window) {
    if (!generalOnly && fullSaveDone_) return true;
    WriteBatch batch;
    // Until the entries are written in the current layout, the file keeps telling its own
    // layout: a start after a general-only save must still find the entries it holds.
    const bool writeVersion = !generalOnly || fileHoldsCurrentLayout();
    addGeneralWrites(batch, settings, GeneralSaveState{entries.entryCount(), entries.currentEntry(), window, writeVersion});
    for (const auto& [port, path] : comDevices_) {
        if (path != comDevice(port)) batch.set(kGeneralSection, comDeviceKey(port), path);
    }
    comDevices_.clear();
    if (!generalOnly) {
        for (int i = 0; i < entries.entryCount(); ++i) {
            const std::size_t line = static_cast<std::size_t>(i);
            addEntryWrites(batch, entries.slot(i), line < titles.size() ? titles[line] : std::string{}, i);
        }
    }
    const bool saved = commit(batch);
    if (saved && !generalOnly) fullSaveDone_ = true;
    return saved;
}

bool SettingsFile::saveEntries(const EntryTable& entries, const std::vector<std::string>& titles) {
    WriteBatch batch;
    // The options an older layout kept elsewhere come along, as with the first session's totals.
    if (importDay_ && !fileHoldsCurrentLayout()) addImportedEntriesInCurrentLayout(batch, *importDay_);
    // Every entry is written in the current layout, so the file now tells that layout.
    batch.set(kGeneralSection, "Version", kCurrentVersion);
    batch.set(kGeneralSection, "NumEntries", std::to_string(entries.entryCount()));
    for (int i = 0; i < entries.entryCount(); ++i) {
        const std::size_t line = static_cast<std::size_t>(i);
        addEntryWrites(batch, entries.slot(i), line < titles.size() ? titles[line] : std::string{}, i);
    }
    return commit(batch);
}

const ProfileDocument& SettingsFile::document() const {
    if (!document_) {
        const FileStore::ReadResult file = store_.read(path_);
        document_ = file.status == FileStore::ReadStatus::read ? ProfileDocument::parse(file.bytes) : ProfileDocument{};
    }
    return *document_;
}

bool SettingsFile::fileHoldsCurrentLayout() const { return version().starts_with('3') || numEntries() == 0; }

// What a start would import from the file now, so that the file reads back the same in the
// current layout. This is no full save: edits since the start still wait for the shutdown.
void SettingsFile::addImportedEntriesInCurrentLayout(WriteBatch& batch, const std::tm& today) const {
    const OldLayoutImport import(document(), version());
    for (int i = 0; i < numEntries(); ++i) {
        ConnEntry entry;
        std::string title;
        import.importEntry(i, entry, title, today);
        addEntryWrites(batch, entry, title, i);
    }
    MonitorSettings settings;
    loadGeneralKeys(document(), settings);
    import.applySoundEnables(settings);
    batch.set(kGeneralSection, "EnabWarnSnd", std::to_string(settings.enabWarnSnd));
    batch.set(kGeneralSection, "EnabStrtSnd", std::to_string(settings.enabStrtSnd));
    batch.set(kGeneralSection, "EnabStopSnd", std::to_string(settings.enabStopSnd));
    batch.set(kGeneralSection, "Version", kCurrentVersion);
}

// With no entry in the file, the table holds the one start-up made (an added or edited entry
// is followed by a general save, which writes the count).
void SettingsFile::addFirstEntry(WriteBatch& batch, const ConnEntry& entry) {
    batch.set(kGeneralSection, "NumEntries", "1");
    batch.set(kGeneralSection, "Version", kCurrentVersion);
    addEntryWrites(batch, entry, kFirstEntryText, 0);
}

bool SettingsFile::commit(const WriteBatch& writes) {
    unsaved_.merge(writes);
    const FileStore::ReadResult file = store_.read(path_);
    if (file.status == FileStore::ReadStatus::failed) {
        // What is there cannot be read, so it is not overwritten; the writes wait in memory.
        document();
        unsaved_.applyTo(*document_);
        fail(file.error);
        return false;
    }
    ProfileDocument updated = file.status == FileStore::ReadStatus::read ? ProfileDocument::parse(file.bytes)
                                                                        : ProfileDocument{};
    unsaved_.applyTo(updated);
    if (updated.modified()) {
        std::string error = store_.replace(path_, updated.serialize());
        if (!error.empty()) {
            document_ = std::move(updated);
            fail(std::move(error));
            return false;
        }
    }
    document_ = std::move(updated);
    unsaved_.clear();
    lastError_.clear();
    consecutiveFailures_ = 0;
    return true;
}

void SettingsFile::fail(std::string error) {
    lastError_ = std::move(error);
    ++consecutiveFailures_;
}

}  // namespace lm

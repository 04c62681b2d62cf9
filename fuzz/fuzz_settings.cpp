// SPDX-License-Identifier: GPL-3.0-or-later
// Every settings reader and the older-layout import on any file, then a save of what was read.
#include "settings/EntryKeys.h"
#include "settings/GeneralKeys.h"
#include "settings/OldLayoutImport.h"
#include "settings/ProfileDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Loads general, font and entry settings from a file of any bytes, runs the older-layout import on
// it, then saves what the loaders read and loads it once more. The import fills throwaway objects,
// so only the loaders' results reach the save. The options, and each entry's title and launch
// program, must come back equal, or the run aborts.
constexpr int kMaxEntries = 32;
constexpr std::size_t kVersionBuffer = 255;
const char* const kVersions[] = {"2.1", "2.2", "2.5", "2.8", "xxxxx"};

// A fixed date instead of the clock, so that an input gives the same result on every run. The year
// counts from 1900 and the day of the year from 0: the 356th day of 2026.
std::tm today() {
    std::tm date{};
    date.tm_year = 126;
    date.tm_yday = 355;
    return date;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lm::ProfileDocument document = lm::ProfileDocument::parse(bytes);
    const std::tm now = today();

    lm::Options settings;
    lm::loadGeneralKeys(document, settings);
    lm::loadFontKeys(document, settings.floatFont);
    // The clamp to 0..kMaxEntries keeps every later loop inside the two arrays, whatever number
    // the file holds.
    const int count = document.readIntClamped(lm::kGeneralSection, lm::kNumEntriesKey, 0, 0, kMaxEntries);

    lm::ConnectionEntry entries[kMaxEntries];
    std::string titles[kMaxEntries];
    for (int i = 0; i < count; ++i) lm::loadEntryKeys(document, i, entries[i], titles[i], now);

    const std::string fileVersion = document.readString(lm::kGeneralSection, lm::kVersionKey, "xxxxx", kVersionBuffer);
    // The fixed versions run beside the file's own, so one input reaches the import under each of
    // them, even when its version text is damaged.
    for (const std::string_view version :
         {std::string_view(fileVersion), std::string_view(kVersions[0]), std::string_view(kVersions[1]),
          std::string_view(kVersions[2]), std::string_view(kVersions[3]), std::string_view(kVersions[4])}) {
        const lm::OldLayoutImport import(document, version);
        for (int i = 0; i < count; ++i) {
            lm::ConnectionEntry imported;
            std::string title;
            import.importEntry(i, imported, title, now);
        }
        // A copy, because settings must stay as loaded for the comparison after the save.
        lm::Options copy = settings;
        import.applySoundEnables(copy);
    }

    lm::WriteBatch batch;
    lm::addGeneralWrites(batch, settings, lm::GeneralSaveState{static_cast<std::int16_t>(count), 0, {}, true});
    for (int i = 0; i < count; ++i) lm::addEntryWrites(batch, entries[i], titles[i], i);
    // The writes go over the parsed input, so its other content is still there when the result is
    // serialized and parsed again.
    batch.applyTo(document);
    const lm::ProfileDocument saved = lm::ProfileDocument::parse(document.serialize());
    // Whatever was read is read back the same after the save.
    lm::Options reread;
    lm::loadGeneralKeys(saved, reread);
    lm::loadFontKeys(saved, reread.floatFont);
    if (!(reread == settings)) std::abort();
    for (int i = 0; i < count; ++i) {
        lm::ConnectionEntry entry;
        std::string title;
        lm::loadEntryKeys(saved, i, entry, title, now);
        if (title != titles[i] || entry.launchProgram != entries[i].launchProgram) std::abort();
    }
    return 0;
}

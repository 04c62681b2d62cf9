// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/GeneralKeys.h"

#include "engine/EntryTable.h"
#include "settings/Overloaded.h"

#include <string>
#include <variant>

namespace lm {

namespace {

// Ties the key names of GENERAL and FONTS to members of Options and FontDescription through two
// tables, which loading and saving both walk, so one row serves both directions. A row's variant
// alternative picks the conversion: text, integer, or a value that lives outside Options. loadKeys
// fills a record from a ProfileDocument; addGeneralWrites turns a record and a GeneralSaveState
// into writes in a WriteBatch and leaves the file itself alone. Values outside Options are skipped
// on loading; the count, version and window position have their own readers here.
constexpr const char* kDefaultVersion = "xxxxx";
constexpr const char* kDefaultWinPos = "141,159,357,162";
constexpr std::size_t kVersionBuffer = 255;
constexpr std::size_t kWinPosBuffer = 255;

// limit counts the bytes of the text itself; readers pass limit + 1, so 254 becomes a size of 255.
template <typename Record>
struct TextKey {
    std::string Record::*field;
    std::size_t limit;
    // Matters to GENERAL saves alone: loading ignores it, and the FONTS loop writes its text
    // without looking at it.
    bool onlyWhenChanged = false;
};

// Rows with no Options member behind them. They stand in the table to hold their place in the
// saving order, and addGeneralWrites takes their values from GeneralSaveState.
enum class CountKey { numEntries, last, version, winPos };

using GeneralField = std::variant<std::int16_t Options::*, std::uint16_t Options::*, TextKey<Options>, CountKey>;
using FontField =
    std::variant<std::int16_t FontDescription::*, std::uint8_t FontDescription::*, TextKey<FontDescription>>;

template <typename Field>
struct Key {
    const char* name;
    Field field;
};

// GENERAL in the order a save writes it; a new file shows the keys in this order.
const Key<GeneralField> kGeneralKeys[] = {
    // Written only where they differ from the file, so that a file that never named a device
    // gains no key for one; first, where the keys a save adds have always come.
    {"COM1Device", TextKey<Options>{&Options::com1Device, kDeviceNameBytes, true}},
    {"COM2Device", TextKey<Options>{&Options::com2Device, kDeviceNameBytes, true}},
    {"COM3Device", TextKey<Options>{&Options::com3Device, kDeviceNameBytes, true}},
    {"COM4Device", TextKey<Options>{&Options::com4Device, kDeviceNameBytes, true}},
    {kNumEntriesKey, CountKey::numEntries},
    {kLastKey, CountKey::last},
    {"Port", &Options::port},
    {"Mode", &Options::mode},
    {"Reset", &Options::resetSessionOnStart},
    {"Minimized", &Options::startMinimized},
    {"CDExit", &Options::exitOnCarrierDrop},
    {"CmdLineMin", &Options::minimizeOnlyForCommandLine},
    {"CmdLineExit", &Options::exitOnlyForCommandLine},
    {"ShowSummary", &Options::showSummary},
    {"IconMode", &Options::iconMode},
    {"DisplayMode", &Options::displayMode},
    {"SessMode", &Options::sessionMode},
    {kVersionKey, CountKey::version},
    {"WavFile", TextKey<Options>{&Options::warnSound, kSoundNameBytes}},
    {kEnabWarnSndKey, &Options::warnSoundOn},
    {"StartSound", TextKey<Options>{&Options::startSound, kSoundNameBytes}},
    {kEnabStrtSndKey, &Options::startSoundOn},
    {"EndSound", TextKey<Options>{&Options::endSound, kSoundNameBytes}},
    {kEnabStopSndKey, &Options::endSoundOn},
    {"SaveWinPos", &Options::saveWindowPosition},
    {"StayOnTop", &Options::stayOnTop},
    {"FDOnTop", &Options::floatOnTop},
    {"FloatIcon", &Options::floatWhenMinimized},
    {"LogFile", &Options::logSessions},
    {"LogRecFmt", &Options::logLayout},
    {"LogMode", &Options::logMode},
    {"LogOpt", &Options::logItems},
    {"MinOnStart", &Options::minimizeOnStart},
    {"AllDaysSame", &Options::allDaysSame},
    {"FDTitle", &Options::floatCaptionBar},
    {"StartOnLaunch", &Options::startOnLaunch},
    {"WarnInt", &Options::warnInterval},
    {"Grabber", &Options::captureClipboard},
    {"GrabName", TextKey<Options>{&Options::captureFile, kCaptureNameBytes}},
    {"GrabCarrier", &Options::captureOnlyWithCarrier},
    {kWinPosKey, CountKey::winPos},
    {"CarrierMode", &Options::carrierMode},
    {"TrayIcon", &Options::trayIcon},
    {"Notify", &Options::notify},
    {"LinkInterface", TextKey<Options>{&Options::linkInterface, kLinkInterfaceBytes, true}},
};

const Key<FontField> kFontKeys[] = {
    {"FDitalic", &FontDescription::italic},
    {"FDweight", &FontDescription::weight},
    {"FDheight", &FontDescription::height},
    {"FDwidth", &FontDescription::width},
    {"FDface", TextKey<FontDescription>{&FontDescription::face, kFaceNameBytes}},
};

// Integers are read whole and cut to the field's width, as the 16-bit (or 8-bit) field would.
template <typename Record, typename Field>
void loadKeys(const ProfileDocument& document, const char* section, const Key<Field>* begin, const Key<Field>* end,
              Record& record) {
    // An absent key takes the value of a fresh Record, not what the caller's record held before,
    // so loading over a used record leaves no old values in the mapped fields.
    const Record defaults{};
    for (const Key<Field>* key = begin; key != end; ++key) {
        std::visit(Overloaded{
                       [&](TextKey<Record> text) {
                           record.*text.field =
                               document.readString(section, key->name, defaults.*text.field, text.limit + 1);
                       },
                       [&](CountKey) {},
                       [&](auto Record::*number) {
                           using Value = std::remove_reference_t<decltype(record.*number)>;
                           // After readInt gives 40000, an int16_t field holds -25536 and a
                           // uint16_t field 40000; 300 in a uint8_t field becomes 44.
                           record.*number = static_cast<Value>(document.readInt(section, key->name, defaults.*number));
                       },
                   },
                   key->field);
    }
}

// Same order as kDefaultWinPos: left 141, top 159, width 357 and height 162 give
// "141,159,357,162".
std::string winPosText(const WindowPlacement& window) {
    return std::to_string(window.left) + "," + std::to_string(window.top) + "," + std::to_string(window.width) + "," +
           std::to_string(window.height);
}

}  // namespace

// MergingWriter tells the layout by the first character, '3' being the current one. The default
// does not start with it, so a file with entries but no Version counts as an older layout.
std::string storedVersion(const ProfileDocument& document) {
    return document.readString(kGeneralSection, kVersionKey, kDefaultVersion, kVersionBuffer);
}

// By the number the text spells: cut to 16 bits first, "65536" would read as no entry, and a
// save would then write a fresh first entry over the stored one.
int storedEntryCount(const ProfileDocument& document) {
    return document.readIntClamped(kGeneralSection, kNumEntriesKey, 0, 0, kMaxEntries);
}

// Returns the text unparsed. MergingWriter's generalTexts puts it into the base texts itself,
// because addGeneralWrites may leave WinPos out.
std::string storedWinPos(const ProfileDocument& document) {
    return document.readString(kGeneralSection, kWinPosKey, kDefaultWinPos, kWinPosBuffer);
}

// Leaves settings.floatFont alone; loadFontKeys fills that separately.
void loadGeneralKeys(const ProfileDocument& document, Options& settings) {
    loadKeys(document, kGeneralSection, std::begin(kGeneralKeys), std::end(kGeneralKeys), settings);
}

void loadFontKeys(const ProfileDocument& document, FontDescription& font) {
    loadKeys(document, kFontsSection, std::begin(kFontKeys), std::end(kFontKeys), font);
}

// With state.stored null, the keys marked onlyWhenChanged are written too; generalTexts relies on
// this to get a text for them to compare against.
void addGeneralWrites(WriteBatch& batch, const Options& settings, const GeneralSaveState& state) {
    for (const auto& key : kGeneralKeys) {
        std::visit(
            Overloaded{
                [&](TextKey<Options> text) {
                    const std::string& value = settings.*text.field;
                    // A missing key reads as "", so an empty COM1Device adds no key, while
                    // clearing one that the file names differs from it and is written as empty.
                    if (text.onlyWhenChanged && state.stored &&
                        state.stored->readString(kGeneralSection, key.name, "", text.limit + 1) == value) {
                        // Leaves only this visitor; the loop goes on with the next key.
                        return;
                    }
                    batch.set(kGeneralSection, key.name, value);
                },
                [&](CountKey count) {
                    // There is no default case: a new CountKey value needs its own case here, or
                    // its row writes nothing.
                    switch (count) {
                    case CountKey::numEntries:
                        batch.set(kGeneralSection, key.name, std::to_string(state.entryCount));
                        break;
                    case CountKey::last:
                        batch.set(kGeneralSection, key.name, std::to_string(state.currentEntry));
                        break;
                    case CountKey::version:
                        // Writing "3.0" into a file whose entries are still in the older layout
                        // would make it pass for the current one, and its entries would be looked
                        // for in sections it lacks.
                        if (state.writeVersion) batch.set(kGeneralSection, key.name, kCurrentVersion);
                        break;
                    case CountKey::winPos:
                        // When skipped, the batch gets no WinPos, so the position already in the
                        // file stays.
                        if (!state.window.minimized && settings.saveWindowPosition != 0) {
                            batch.set(kGeneralSection, key.name, winPosText(state.window));
                        }
                        break;
                    }
                },
                [&](auto Options::*number) { batch.set(kGeneralSection, key.name, std::to_string(settings.*number)); },
            },
            key.field);
    }
    for (const auto& key : kFontKeys) {
        std::visit(Overloaded{
                       [&](TextKey<FontDescription> text) {
                           batch.set(kFontsSection, key.name, settings.floatFont.*text.field);
                       },
                       [&](auto FontDescription::*number) {
                           // The unary plus promotes the 8-bit and 16-bit fields to int, so
                           // std::to_string gives digits: 1 becomes "1", not a character.
                           batch.set(kFontsSection, key.name, std::to_string(+(settings.floatFont.*number)));
                       },
                   },
                   key.field);
    }
}

}  // namespace lm

/*
 * Moves option values between a settings document and the fields of MonitorSettings and FdFont,
 * driven by two tables that pair a key name with a member pointer or a count marker. Loading
 * visits a table and fills each field from the document, with a fresh record's value as the
 * fallback. Saving visits the same tables in order and queues the texts in a WriteBatch. Count
 * markers are passed over on loading; on saving they take their values from GeneralSaveState or
 * the version constant.
 */
#include "GeneralKeys.h"

#include "Overloaded.h"

#include <string>
#include <variant>

namespace lm {

namespace {

// Longest text kept on reading, in characters. Readers pass limit + 1 as the buffer size because
// readString keeps one character less: 254 asks for 255 and yields at most 254.
constexpr std::size_t kTextLimit = 254;
constexpr std::size_t kGrabNameLimit = 253;
constexpr std::size_t kFaceNameLimit = 31;

// A text field and its reading limit. The limit cuts what is read, also for the comparison of
// onlyWhenChanged, but not what is written.
template <typename Record>
struct TextKey {
    std::string Record::* field;
    std::size_t limit;
    bool onlyWhenChanged = false;
};

// Keys whose value is no option field. They stand in the table to hold their place in the saving
// order.
enum class CountKey { numEntries, last, version, winPos };

using GeneralField = std::variant<std::int16_t MonitorSettings::*, std::uint16_t MonitorSettings::*,
                                  TextKey<MonitorSettings>, CountKey>;
using FontField = std::variant<std::int16_t FdFont::*, std::uint8_t FdFont::*, TextKey<FdFont>>;

// A number of another width needs just a new alternative in the variant, as the generic visitor
// branches take it. Another kind of field needs a branch in both loadKeys and addGeneralWrites.
template <typename Field>
struct Key {
    const char* name;
    Field field;
};

// GENERAL in the order a save writes it; a new file shows the keys in this order.
const Key<GeneralField> kGeneralKeys[] = {
    {kNumEntriesKey, CountKey::numEntries},
    {kLastKey, CountKey::last},
    {"Port", &MonitorSettings::port},
    {"Mode", &MonitorSettings::mode},
    {"Reset", &MonitorSettings::reset},
    {"Minimized", &MonitorSettings::minimized},
    {"CDExit", &MonitorSettings::cdExit},
    {"CmdLineMin", &MonitorSettings::cmdLineMin},
    {"CmdLineExit", &MonitorSettings::cmdLineExit},
    {"ShowSummary", &MonitorSettings::showSummary},
    {"IconMode", &MonitorSettings::iconMode},
    {"DisplayMode", &MonitorSettings::displayMode},
    {"SessMode", &MonitorSettings::sessMode},
    {kVersionKey, CountKey::version},
    {"WavFile", TextKey<MonitorSettings>{&MonitorSettings::wavFile, kTextLimit}},
    {kEnabWarnSndKey, &MonitorSettings::enabWarnSnd},
    {"StartSound", TextKey<MonitorSettings>{&MonitorSettings::startSound, kTextLimit}},
    {kEnabStrtSndKey, &MonitorSettings::enabStrtSnd},
    {"EndSound", TextKey<MonitorSettings>{&MonitorSettings::endSound, kTextLimit}},
    {kEnabStopSndKey, &MonitorSettings::enabStopSnd},
    {"SaveWinPos", &MonitorSettings::saveWinPos},
    {"StayOnTop", &MonitorSettings::stayOnTop},
    {"FDOnTop", &MonitorSettings::fdOnTop},
    {"FloatIcon", &MonitorSettings::floatIcon},
    {"LogFile", &MonitorSettings::logFile},
    {"LogRecFmt", &MonitorSettings::logRecFmt},
    {"LogMode", &MonitorSettings::logMode},
    {"LogOpt", &MonitorSettings::logOpt},
    {"MinOnStart", &MonitorSettings::minOnStart},
    {"AllDaysSame", &MonitorSettings::allDaysSame},
    {"FDTitle", &MonitorSettings::fdTitle},
    {"StartOnLaunch", &MonitorSettings::startOnLaunch},
    {"WarnInt", &MonitorSettings::warnInt},
    {"Grabber", &MonitorSettings::grabber},
    {"GrabName", TextKey<MonitorSettings>{&MonitorSettings::grabName, kGrabNameLimit}},
    {"GrabCarrier", &MonitorSettings::grabCarrier},
    {kWinPosKey, CountKey::winPos},
    {"CarrierMode", &MonitorSettings::carrierMode},
    {"TrayIcon", &MonitorSettings::trayIcon},
    {"Notify", &MonitorSettings::notify},
    {"LinkInterface", TextKey<MonitorSettings>{&MonitorSettings::linkInterface, kTextLimit, true}},
};

const Key<FontField> kFontKeys[] = {
    {"FDitalic", &FdFont::fdItalic},
    {"FDweight", &FdFont::fdWeight},
    {"FDheight", &FdFont::fdHeight},
    {"FDwidth", &FdFont::fdWidth},
    {"FDface", TextKey<FdFont>{&FdFont::fdFace, kFaceNameLimit}},
};

// Integers are read whole and cut to the field's width, as the 16-bit (or 8-bit) field would.
template <typename Record, typename Field>
void loadKeys(const ProfileDocument& document, const char* section, const Key<Field>* begin, const Key<Field>* end,
              Record& record) {
    // Fields named by the table are overwritten, so a key missing from the document resets its
    // field to the default and does not keep what record held before.
    const Record defaults{};
    for (const Key<Field>* key = begin; key != end; ++key) {
        std::visit(Overloaded{
                       [&](TextKey<Record> text) {
                           // The default stands in for an absent key only; a key that is present
                           // with an empty value empties the field.
                           record.*text.field =
                               document.readString(section, key->name, defaults.*text.field, text.limit + 1);
                       },
                       [&](CountKey) {},
                       [&](auto Record::* number) {
                           using Value = std::remove_reference_t<decltype(record.*number)>;
                           // An absent or empty number gives the default. The cast keeps the low
                           // bits: a result of 65537 becomes 1 in a 16-bit field, and 256 becomes
                           // 0 in an 8-bit one.
                           record.*number = static_cast<Value>(document.readInt(section, key->name, defaults.*number));
                       },
                   },
                   key->field);
    }
}

std::string winPosText(const WindowPlacement& window) {
    return std::to_string(window.left) + "," + std::to_string(window.top) + "," + std::to_string(window.width) + "," +
           std::to_string(window.height);
}

}  // namespace

std::string comDeviceKey(int port) { return "COM" + std::to_string(port) + "Device"; }

void loadGeneralKeys(const ProfileDocument& document, MonitorSettings& settings) {
    loadKeys(document, kGeneralSection, std::begin(kGeneralKeys), std::end(kGeneralKeys), settings);
}

// The font is loaded on its own: loadGeneralKeys leaves settings.fdFont as it was, although
// addGeneralWrites saves both.
void loadFontKeys(const ProfileDocument& document, FdFont& font) {
    loadKeys(document, kFontsSection, std::begin(kFontKeys), std::end(kFontKeys), font);
}

void addGeneralWrites(WriteBatch& batch, const MonitorSettings& settings, const GeneralSaveState& state) {
    for (const auto& key : kGeneralKeys) {
        std::visit(Overloaded{
                       [&](TextKey<MonitorSettings> text) {
                           const std::string& value = settings.*text.field;
                           // An absent key reads as "", so an empty value adds no key, while
                           // emptying a stored value is a change and is written. Without a stored
                           // document the key is always written. A value longer than the limit
                           // never equals the cut stored text and is written each time.
                           if (text.onlyWhenChanged && state.stored &&
                               state.stored->readString(kGeneralSection, key.name, "", text.limit + 1) == value) {
                               return;
                           }
                           batch.set(kGeneralSection, key.name, value);
                       },
                       [&](CountKey count) {
                           switch (count) {
                           case CountKey::numEntries:
                               batch.set(kGeneralSection, key.name, std::to_string(state.entryCount));
                               break;
                           case CountKey::last:
                               batch.set(kGeneralSection, key.name, std::to_string(state.currentEntry));
                               break;
                           case CountKey::version:
                               if (state.writeVersion) batch.set(kGeneralSection, key.name, kCurrentVersion);
                               break;
                           case CountKey::winPos:
                               // A minimized window, or saveWinPos of 0, queues nothing here, so
                               // no position of a minimized window replaces the stored one.
                               if (!state.window.minimized && settings.saveWinPos != 0) {
                                   batch.set(kGeneralSection, key.name, winPosText(state.window));
                               }
                               break;
                           }
                       },
                       [&](auto MonitorSettings::* number) {
                           batch.set(kGeneralSection, key.name, std::to_string(settings.*number));
                       },
                   },
                   key.field);
    }
    for (const auto& key : kFontKeys) {
        std::visit(Overloaded{
                       [&](TextKey<FdFont> text) { batch.set(kFontsSection, key.name, settings.fdFont.*text.field); },
                       [&](auto FdFont::* number) {
                           // The unary plus makes an int of either field width, so a byte holding
                           // 65 goes out as the digits 65 and not as a character.
                           batch.set(kFontsSection, key.name, std::to_string(+(settings.fdFont.*number)));
                       },
                   },
                   key.field);
    }
}

}  // namespace lm

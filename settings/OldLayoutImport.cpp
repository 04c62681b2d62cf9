// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OldLayoutImport.h"

#include "engine/Duration.h"
#include "platform/NumberText.h"
#include "settings/EntryKeys.h"
#include "settings/ProfileText.h"

#include <algorithm>
#include <cstdint>

namespace lm {

namespace {

// Turns the comma-separated lines of the older layouts into a ConnectionEntry. The constructor
// derives three layout flags from one character of the version text, and importEntry uses them to
// decide which lines to read and which fields each one holds. A FieldReader consumes a line as it
// goes, so the order of its calls is the file format: swapping two of them puts values into the
// wrong members. Day values stay raw until the end of importEntry, where they are converted
// against the day the caller passes.
constexpr std::size_t kLineBuffer = 255;
constexpr std::uint16_t kEveryDay = 127;
// One bit per weekday, Sunday lowest: 127 sets all seven bits, 62 = 2+4+8+16+32 sets bits 1 to 5.
constexpr std::uint16_t kMondayToFriday = 62;
constexpr std::int16_t kMinutesPerStoredUnit = 10;
constexpr std::size_t kVersionLayoutChar = 2;
constexpr unsigned char kFirstNonAscii = 128;
const char* const kDayKeys[kWeekdays] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Reads the fields of a comma-separated line from left to right. A line that ends early
// gives empty fields (0 for numbers).
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest_(line) {}

    std::string_view text() {
        const std::size_t comma = rest_.find(',');
        // With no comma left, comma is npos and substr takes the whole remainder, so the last
        // field needs no terminator.
        const std::string_view field = rest_.substr(0, comma);
        rest_ = comma == std::string_view::npos ? std::string_view{} : rest_.substr(comma + 1);
        return field;
    }
    std::int32_t integer() { return decimalValue(text()); }
    // Multiplied as unsigned, because a huge number in the file would overflow a signed product,
    // which is undefined; this one wraps.
    Tenths seconds() { return static_cast<Tenths>(static_cast<std::uint32_t>(integer()) * kTenthsPerSecond); }
    // One character taken as a digit; the next field starts two characters on.
    std::int16_t digit() {
        if (rest_.empty()) return 0;
        const auto value = static_cast<std::int16_t>(static_cast<unsigned char>(rest_.front()) - '0');
        // The character after the digit is dropped unseen: "1,60" leaves "60", but "12,60" leaves
        // ",60", whose next field is empty. The minimum covers a digit that ends the line.
        rest_.remove_prefix(std::min<std::size_t>(2, rest_.size()));
        return value;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

std::int16_t dayNumberOf(std::int16_t value, const std::tm& today) {
    return value < kOldDayLimit ? convertOldDay(value, today) : value;
}

}  // namespace

// Keeps a reference to document, which must outlive this object.
OldLayoutImport::OldLayoutImport(const ProfileDocument& document, std::string_view version) : document_(document) {
    // Compared as the signed characters of the older program: codes above 127 are below "0".
    const unsigned char layout =
        version.size() > kVersionLayoutChar ? static_cast<unsigned char>(version[kVersionLayoutChar]) : 0;
    const bool isAscii = layout < kFirstNonAscii;
    hasOptions_ = isAscii && layout >= '2';
    hasSounds_ = isAscii && layout >= '4';
    // Only '8' has the daily fields, and it has the other two flags as well. A '4' gives options
    // and sounds; a text shorter than three characters gives no flag at all.
    hasDaily_ = layout == '8';
}

void OldLayoutImport::importEntry(int index, ConnectionEntry& entry, std::string& title, const std::tm& today) const {
    const std::string entryLine = line(kEntrySection, index, "");
    FieldReader fields(entryLine);
    title = std::string(prefixOfCharacters(fields.text(), kTitleBytes));
    entry.totalTime = fields.seconds();
    if (hasDaily_) {
        entry.todayTime = fields.seconds();
        entry.todayDayOfYear = static_cast<std::int16_t>(fields.integer());
    }
    if (hasOptions_) {
        entry.launchEnabled = fields.digit();
        // The program is the rest of the line, commas included, so it has to be read last.
        entry.launchProgram = std::string(fields.rest());

        const std::string warningsLine = line("WARNINGS", index, "0,0,0,0");
        FieldReader warnings(warningsLine);
        entry.warnEnabled = warnings.digit();
        entry.warnTotal = warnings.seconds();
        entry.warnPrime = warnings.seconds();
        entry.warnSession = hasDaily_ ? warnings.seconds() : 0;

        // The fallback has as many fields as the layout reads: enable, days and prime time, or
        // enable, days, start, end and prime time.
        const std::string primeLine = line("PRIMETIME", index, hasDaily_ ? "0,0,0" : "0,0,0,0,0");
        FieldReader prime(primeLine);
        entry.primeEnabled = prime.digit();
        entry.primeDays = static_cast<std::uint16_t>(prime.integer());
        if (hasDaily_) {
            entry.primeTime = prime.seconds();
            const std::string daySection = "PRIME" + std::to_string(index);
            for (std::size_t day = 0; day < kWeekdays; ++day) {
                const std::string dayLine = document_.readString(daySection, kDayKeys[day], "0,0", kLineBuffer);
                FieldReader times(dayLine);
                entry.primeStart[day] = times.seconds();
                entry.primeEnd[day] = times.seconds();
            }
        } else {
            // Here one start and end serve all seven weekdays, and they stand before the prime
            // time.
            const Tenths start = prime.seconds();
            const Tenths end = prime.seconds();
            entry.primeStart.fill(start);
            entry.primeEnd.fill(end);
            entry.primeTime = prime.seconds();
        }

        const std::string resetsLine = line("RESETS", index, "0,1,1,0");
        FieldReader resets(resetsLine);
        entry.resetMode = resets.digit();
        // Kept as text because the monthly case parses it again with its own bounds, instead of
        // using resetOn, which the cast has already narrowed to 16 bits.
        const std::string_view resetOn = resets.text();
        entry.resetOn = static_cast<std::int16_t>(decimalValue(resetOn));
        // A daily reset is stored in units of ten minutes: 9 becomes 90.
        if (entry.resetMode == kResetDaily)
            entry.resetOn = static_cast<std::int16_t>(entry.resetOn * kMinutesPerStoredUnit);
        if (entry.resetMode == kResetMonthly) {
            entry.resetOn =
                monthlyResetDay(decimalHeldWithin(resetOn, kFirstResetMonthDay - 1, kLastResetMonthDay + 1));
        }
        entry.resetDay = static_cast<std::int16_t>(resets.integer());

        // Before the sound layout the prime-day field was a yes/no for every day.
        if (!hasSounds_) entry.primeDays = entry.primeDays != 0 ? kEveryDay : kMondayToFriday;
    }
    // Done for every layout, after the last line is read; a field the layout does not have is
    // converted from the value the entry came with.
    entry.todayDayOfYear = dayNumberOf(entry.todayDayOfYear, today);
    entry.resetDay = dayNumberOf(entry.resetDay, today);
}

void OldLayoutImport::applySoundEnables(Options& settings) const {
    // Only layouts with sounds but without daily fields are handled. Enables are only turned on
    // here: an empty file name leaves its enable as it was.
    if (!hasSounds_ || hasDaily_) return;
    if (!settings.warnSound.empty()) settings.warnSoundOn = 1;
    if (!settings.startSound.empty()) settings.startSoundOn = 1;
    if (!settings.endSound.empty()) settings.endSoundOn = 1;
}

std::string OldLayoutImport::entryLine(const ProfileDocument& document, const char* section, int index,
                                       const char* fallback, std::size_t bufferSize) {
    return document.readString(section, "Ent" + std::to_string(index), fallback, bufferSize);
}

std::string OldLayoutImport::line(const char* section, int index, const char* fallback) const {
    // A longer line is cut to 254 characters, one less than the buffer size; fields beyond the cut
    // read as empty or 0.
    return entryLine(document_, section, index, fallback, kLineBuffer);
}

}  // namespace lm

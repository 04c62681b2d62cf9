#include "settings/EntryKeys.h"

#include "engine/Duration.h"
#include "settings/Overloaded.h"
#include "settings/ProfileText.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>

namespace lm {

namespace {

constexpr std::size_t kNumberTextBuffer = 31;  // "text of at most 30 characters"
constexpr std::size_t kTitleReadLimit = 30;
constexpr std::size_t kWholeValue = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kProgramBuffer = 255;
constexpr std::size_t kTitleSaveLimit = 63;  // the entry list's line buffer
constexpr int kMinutesPerStoredUnit = 10;

constexpr const char* kTotalTimeKey = "TotalTime";
constexpr const char* kTodayTimeKey = "TodayTime";
constexpr const char* kPrimeDataKey = "PrimeData";
constexpr const char* kTotalCallsKey = "TotalCalls";
constexpr const char* kTodayDoyKey = "TodayDOY";
constexpr const char* kResetDayKey = "ResetDay";
constexpr const char* kEntryIdKey = "EntryId";

struct PrimeDay {
    std::array<Tenths, kWeekdays> ConnectionEntry::* times;
    std::size_t day;
};

// How an integer key is held in memory besides its plain value.
enum class Form { plain, dayNumber, resetOn };

struct Integer {
    std::int16_t ConnectionEntry::* field;
    Form form = Form::plain;
    std::int16_t fallback = 0;
};

using EntryField = std::variant<Tenths ConnectionEntry::*, PrimeDay, Integer, std::uint16_t ConnectionEntry::*,
                                std::string ConnectionEntry::*, EntryId ConnectionEntry::*>;

struct EntryKey {
    const char* name;
    EntryField field;
};

const EntryKey kTotalsKeys[] = {
    {kTotalTimeKey, &ConnectionEntry::totalTime},
    {kTodayTimeKey, &ConnectionEntry::todayTime},
    {kPrimeDataKey, &ConnectionEntry::primeTime},
    {kTotalCallsKey, Integer{&ConnectionEntry::totalCalls}},
};

// Saved with the counters at a session end: a start that found the counters with older days
// would reset them again.
const EntryKey kTotalsDayKeys[] = {
    {kTodayDoyKey, Integer{&ConnectionEntry::todayDayOfYear, Form::dayNumber}},
    {kResetDayKey, Integer{&ConnectionEntry::resetDay, Form::dayNumber}},
};

// The rest of a section in the order a full save writes it. ResetMode comes before ResetData,
// whose meaning depends on it.
const EntryKey kOtherKeys[] = {
    {kTodayDoyKey, Integer{&ConnectionEntry::todayDayOfYear, Form::dayNumber}},
    {"LaunchEnable", Integer{&ConnectionEntry::launchEnabled}},
    {"LaunchProgram", &ConnectionEntry::launchProgram},
    {"ResetMode", Integer{&ConnectionEntry::resetMode}},
    {"ResetData", Integer{&ConnectionEntry::resetOn, Form::resetOn}},
    {kResetDayKey, Integer{&ConnectionEntry::resetDay, Form::dayNumber}},
    {"WarnEnable", Integer{&ConnectionEntry::warnEnabled}},
    {"WarnTtlData", &ConnectionEntry::warnTotal},
    {"WarnPrimeData", &ConnectionEntry::warnPrime},
    {"WarnSessData", &ConnectionEntry::warnSession},
    {"WarnTodayData", &ConnectionEntry::warnToday},
    {"PrimeEnable", Integer{&ConnectionEntry::primeEnabled}},
    {"PrimeDays", &ConnectionEntry::primeDays},
    {"PrimeSUNStart", PrimeDay{&ConnectionEntry::primeStart, 0}},
    {"PrimeSUNEnd", PrimeDay{&ConnectionEntry::primeEnd, 0}},
    {"PrimeMONStart", PrimeDay{&ConnectionEntry::primeStart, 1}},
    {"PrimeMONEnd", PrimeDay{&ConnectionEntry::primeEnd, 1}},
    {"PrimeTUEStart", PrimeDay{&ConnectionEntry::primeStart, 2}},
    {"PrimeTUEEnd", PrimeDay{&ConnectionEntry::primeEnd, 2}},
    {"PrimeWEDStart", PrimeDay{&ConnectionEntry::primeStart, 3}},
    {"PrimeWEDEnd", PrimeDay{&ConnectionEntry::primeEnd, 3}},
    {"PrimeTHUStart", PrimeDay{&ConnectionEntry::primeStart, 4}},
    {"PrimeTHUEnd", PrimeDay{&ConnectionEntry::primeEnd, 4}},
    {"PrimeFRIStart", PrimeDay{&ConnectionEntry::primeStart, 5}},
    {"PrimeFRIEnd", PrimeDay{&ConnectionEntry::primeEnd, 5}},
    {"PrimeSATStart", PrimeDay{&ConnectionEntry::primeStart, 6}},
    {"PrimeSATEnd", PrimeDay{&ConnectionEntry::primeEnd, 6}},
    {"TotalReset", &ConnectionEntry::totalReset},
    {"PrimeReset", &ConnectionEntry::primeReset},
    {"TodayReset", &ConnectionEntry::todayReset},
    {"SessReset", &ConnectionEntry::sessionReset},
    {"CDelay", Integer{&ConnectionEntry::carrierDelayOn}},
    {"CDelaySecs", Integer{&ConnectionEntry::carrierDelaySeconds, Form::plain, 5}},
    {kTotalCallsKey, Integer{&ConnectionEntry::totalCalls}},
    {"CallsReset", Integer{&ConnectionEntry::callsReset}},
    {"RoundupSec", Integer{&ConnectionEntry::roundUpSeconds}},
    // Unknown to older copies of the program, which leave it alone.
    {kEntryIdKey, &ConnectionEntry::id},
};

Tenths& tenthsOf(ConnectionEntry& entry, const PrimeDay& prime) { return (entry.*prime.times)[prime.day]; }
Tenths tenthsOf(const ConnectionEntry& entry, const PrimeDay& prime) { return (entry.*prime.times)[prime.day]; }

// Whole seconds on disk, tenths in memory; the product wraps as the 32-bit field would.
Tenths readSeconds(const ProfileDocument& document, const std::string& section, const char* key) {
    const auto seconds = static_cast<std::uint32_t>(decimalValue(document.readString(section, key, "0", kNumberTextBuffer)));
    return static_cast<Tenths>(seconds * static_cast<std::uint32_t>(kTenthsPerSecond));
}

std::string secondsText(Tenths tenths) { return std::to_string(tenths / kTenthsPerSecond); }

std::int16_t readInteger(const ProfileDocument& document, const std::string& section, const char* key,
                         const Integer& integer, const ConnectionEntry& entry, const std::tm& today) {
    auto value = static_cast<std::int16_t>(document.readInt(section, key, integer.fallback));
    if (integer.form == Form::dayNumber && value < kOldDayLimit) value = convertOldDay(value, today);
    if (integer.form == Form::resetOn && entry.resetMode == kResetDaily) {
        value = static_cast<std::int16_t>(value * kMinutesPerStoredUnit);
    }
    return value;
}

std::string integerText(const Integer& integer, const ConnectionEntry& entry) {
    std::int16_t value = entry.*integer.field;
    if (integer.form == Form::resetOn && entry.resetMode == kResetDaily) {
        value = static_cast<std::int16_t>(value / kMinutesPerStoredUnit);
    }
    return std::to_string(value);
}

void loadKeys(const ProfileDocument& document, const std::string& section, const EntryKey* begin,
              const EntryKey* end, ConnectionEntry& entry, const std::tm& today) {
    for (const EntryKey* key = begin; key != end; ++key) {
        std::visit(Overloaded{
                       [&](Tenths ConnectionEntry::* tenths) { entry.*tenths = readSeconds(document, section, key->name); },
                       [&](const PrimeDay& prime) { tenthsOf(entry, prime) = readSeconds(document, section, key->name); },
                       [&](const Integer& integer) {
                           entry.*integer.field = readInteger(document, section, key->name, integer, entry, today);
                       },
                       [&](std::uint16_t ConnectionEntry::* bits) {
                           entry.*bits = static_cast<std::uint16_t>(
                               decimalValue(document.readString(section, key->name, "0", kNumberTextBuffer)));
                       },
                       [&](std::string ConnectionEntry::* text) {
                           entry.*text = document.readString(section, key->name, "", kProgramBuffer);
                       },
                       [&](EntryId ConnectionEntry::* id) {
                           entry.*id = parseEntryId(document.readString(section, key->name, "", kNumberTextBuffer))
                                           .value_or(kNoEntryId);
                       },
                   },
                   key->field);
    }
}

void addWrites(WriteBatch& batch, const std::string& section, const EntryKey* begin, const EntryKey* end,
               const ConnectionEntry& entry) {
    for (const EntryKey* key = begin; key != end; ++key) {
        std::visit(Overloaded{
                       [&](Tenths ConnectionEntry::* tenths) { batch.set(section, key->name, secondsText(entry.*tenths)); },
                       [&](const PrimeDay& prime) { batch.set(section, key->name, secondsText(tenthsOf(entry, prime))); },
                       [&](const Integer& integer) { batch.set(section, key->name, integerText(integer, entry)); },
                       [&](std::uint16_t ConnectionEntry::* bits) { batch.set(section, key->name, std::to_string(entry.*bits)); },
                       [&](std::string ConnectionEntry::* text) { batch.set(section, key->name, entry.*text); },
                       // An entry without an id yet leaves the file's as it is.
                       [&](EntryId ConnectionEntry::* id) {
                           if (entry.*id != kNoEntryId) batch.set(section, key->name, entryIdText(entry.*id));
                       },
                   },
                   key->field);
    }
}

// What the file holds of a "seconds" key, in tenths; empty when the key is absent.
std::optional<Tenths> storedTenths(const ProfileDocument& document, const std::string& section, const char* key) {
    if (!document.hasKey(section, key)) return std::nullopt;
    return readSeconds(document, section, key);
}

std::optional<std::int16_t> storedInteger(const ProfileDocument& document, const std::string& section, const char* key) {
    if (!document.hasKey(section, key)) return std::nullopt;
    return static_cast<std::int16_t>(document.readInt(section, key, 0));
}

// Sums wrap as the fields do: through unsigned arithmetic.
template <typename T>
T wrapped(T stored, T mine, T since) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(stored) + static_cast<U>(mine) - static_cast<U>(since)));
}

// The value to store for one counter.
template <typename T>
T mergedValue(std::optional<T> stored, T mine, std::optional<T> base, bool ownReset, bool periodMoved,
              bool fileMovedAlike, T resetValue) {
    if (!base || !stored || ownReset) return mine;
    if (periodMoved) return fileMovedAlike ? wrapped(*stored, mine, resetValue) : mine;
    return wrapped(*stored, mine, *base);
}

}  // namespace

EntryTotals totalsOf(const ConnectionEntry& entry) {
    return {entry.totalTime, entry.todayTime, entry.primeTime, entry.totalCalls, entry.todayDayOfYear, entry.resetDay};
}

bool isTotalsKey(std::string_view key) {
    for (const EntryKey& total : kTotalsKeys) {
        if (equalsIgnoringCase(key, total.name)) return true;
    }
    for (const EntryKey& day : kTotalsDayKeys) {
        if (equalsIgnoringCase(key, day.name)) return true;
    }
    return false;
}

bool isEntryIdKey(std::string_view key) { return equalsIgnoringCase(key, kEntryIdKey); }

EntryTotals addMergedTotalsWrites(WriteBatch& batch, const ProfileDocument& current, const ConnectionEntry& mine,
                                  const EntryTotals* base, unsigned resets, int index, int storedIndex) {
    const std::string section = entrySectionName(index);
    const std::string stored = entrySectionName(storedIndex);
    const auto opt = [base](auto EntryTotals::* field) {
        return base ? std::optional(base->*field) : std::nullopt;
    };
    const bool newDay = base && mine.todayDayOfYear != base->todayDayOfYear;
    const bool newResetDay = base && mine.resetDay != base->resetDay;
    const bool fileOnSameDay = storedInteger(current, stored, kTodayDoyKey) == mine.todayDayOfYear;
    const bool fileOnSameResetDay = storedInteger(current, stored, kResetDayKey) == mine.resetDay;

    EntryTotals next = base ? *base : totalsOf(mine);
    struct TimeCounter {
        const char* key;
        Tenths ConnectionEntry::* field;
        Tenths EntryTotals::* kept;
        Tenths ConnectionEntry::* resetValue;
        unsigned bit;
        bool moved;
        bool movedAlike;
    };
    const TimeCounter times[] = {
        {kTotalTimeKey, &ConnectionEntry::totalTime, &EntryTotals::totalTime, &ConnectionEntry::totalReset, kTotalTimeCounter,
         newResetDay, fileOnSameResetDay},
        {kTodayTimeKey, &ConnectionEntry::todayTime, &EntryTotals::todayTime, &ConnectionEntry::todayReset, kTodayTimeCounter, newDay,
         fileOnSameDay},
        {kPrimeDataKey, &ConnectionEntry::primeTime, &EntryTotals::primeTime, &ConnectionEntry::primeReset, kPrimeDataCounter,
         newResetDay, fileOnSameResetDay},
    };
    for (const TimeCounter& counter : times) {
        const Tenths own = mine.*counter.field;
        const Tenths value =
            mergedValue(storedTenths(current, stored, counter.key), own, opt(counter.kept),
                        (resets & counter.bit) != 0, counter.moved, counter.movedAlike, mine.*counter.resetValue);
        batch.set(section, counter.key, secondsText(value));
        // The tenths the whole seconds leave out are still to be written.
        const Tenths leftOut = wrapped<Tenths>(value, 0, (value / kTenthsPerSecond) * kTenthsPerSecond);
        next.*counter.kept = wrapped<Tenths>(own, 0, leftOut);
    }
    const std::int16_t calls =
        mergedValue(storedInteger(current, stored, kTotalCallsKey), mine.totalCalls, opt(&EntryTotals::totalCalls),
                    (resets & kTotalCallsCounter) != 0, newResetDay, fileOnSameResetDay, mine.callsReset);
    batch.set(section, kTotalCallsKey, std::to_string(calls));
    next.totalCalls = mine.totalCalls;
    // A day this copy did not move keeps the file's, which the other copy may have moved.
    for (const auto& [key, field, kept] : {std::tuple{kTodayDoyKey, &ConnectionEntry::todayDayOfYear, &EntryTotals::todayDayOfYear},
                                           std::tuple{kResetDayKey, &ConnectionEntry::resetDay, &EntryTotals::resetDay}}) {
        const std::optional<std::int16_t> inFile = storedInteger(current, stored, key);
        const bool own = !base || mine.*field != base->*kept || !inFile;
        batch.set(section, key, std::to_string(own ? mine.*field : *inFile));
        next.*kept = mine.*field;
    }
    return next;
}

std::string entrySectionName(int index) { return "CONNECT" + std::to_string(index + 1); }

void loadEntryKeys(const ProfileDocument& document, int index, ConnectionEntry& entry, std::string& title,
                   const std::tm& today) {
    const std::string section = entrySectionName(index);
    title = std::string(prefixOfCharacters(document.readString(section, "Title", "", kWholeValue), kTitleReadLimit));
    loadKeys(document, section, std::begin(kTotalsKeys), std::end(kTotalsKeys), entry, today);
    loadKeys(document, section, std::begin(kOtherKeys), std::end(kOtherKeys), entry, today);
}

std::optional<EntryId> storedEntryId(const ProfileDocument& document, int index) {
    const std::optional<EntryId> id =
        parseEntryId(document.readString(entrySectionName(index), kEntryIdKey, "", kNumberTextBuffer));
    return id == kNoEntryId ? std::nullopt : id;
}

void addEntryIdWrite(WriteBatch& batch, EntryId id, int index) {
    if (id != kNoEntryId) batch.set(entrySectionName(index), kEntryIdKey, entryIdText(id));
}

void addEntryWrites(WriteBatch& batch, const ConnectionEntry& entry, const std::string& title, int index) {
    const std::string section = entrySectionName(index);
    addWrites(batch, section, std::begin(kTotalsKeys), std::end(kTotalsKeys), entry);
    batch.set(section, "Title", std::string(prefixOfCharacters(title, kTitleSaveLimit)));
    addWrites(batch, section, std::begin(kOtherKeys), std::end(kOtherKeys), entry);
}

}  // namespace lm

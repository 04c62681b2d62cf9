// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/SessionHistory.h"

#include "engine/SessionJournalSink.h"
#include "history/ZoneTime.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <utility>

namespace lm {

namespace {

// Turns session ends, resets and recovered journals into history rows, and hands rows to the
// history file beside the settings file. The SessionHistory methods reach that file through
// writer(), which creates the writer on first use and moves it to the current path on later calls.
// The free functions translate engine, option and journal values into row values and write
// nothing; recoveredSessionRow builds a whole row with their help.
constexpr std::int64_t kMsPerSecond = 1000;
// The carrier modes of the options, as CarrierMode stores them.
constexpr std::int16_t kModemLines = 0;
constexpr std::int16_t kUartRegister = 1;
constexpr std::int16_t kNetworkLink = 2;

}  // namespace

HistoryWriter& SessionHistory::writer() {
    const std::string path = historyPathBeside(settingsFile_.path());
    if (!writer_) {
        writer_.emplace(path);
    } else {
        writer_->moveTo(path);
    }
    return *writer_;
}

std::string SessionHistory::add(SessionRow row) { return writer().add(std::move(row)).notice; }

std::string SessionHistory::add(ResetRow row) { return writer().add(std::move(row)).notice; }

// The pending check comes first because writer() would create a writer just to find nothing to do.
std::string SessionHistory::flush() {
    if (pending() == 0) return {};
    return writer().flush().notice;
}

SessionEnding sessionEndingOf(SessionEnd how, SessionEnding exitEnding) {
    switch (how) {
    case SessionEnd::CarrierDrop: return SessionEnding::CarrierDrop;
    case SessionEnd::Stop:
    case SessionEnd::Disarm: return SessionEnding::Stop;
    case SessionEnd::Exit: break;
    }
    return exitEnding;
}

// A reset by hand wins over the schedule: with kResetDaily and ByHand the row says ByHand, not
// Daily.
ResetKind resetKindOf(ResetCause cause, std::int16_t resetMode) {
    if (cause == ResetCause::ByHand) return ResetKind::ByHand;
    switch (resetMode) {
    case kResetDaily: return ResetKind::Daily;
    case kResetWeekly: return ResetKind::Weekly;
    case kResetMonthly: return ResetKind::Monthly;
    default: return ResetKind::Unknown;
    }
}

void describeCarrier(const Options& options, SessionRow& row) {
    row.mode = options.automatic() ? SessionMode::Automatic : SessionMode::Manual;
    switch (options.carrierMode) {
    case kModemLines: row.carrier = CarrierSource::ModemLines; break;
    case kUartRegister: row.carrier = CarrierSource::UartRegister; break;
    case kNetworkLink: row.carrier = CarrierSource::NetworkLink; break;
    default: row.carrier = CarrierSource::Unknown; break;
    }
    // Emptied for other carriers, so that an interface still set in the options does not reach the
    // row.
    row.interfaceName = row.carrier == CarrierSource::NetworkLink ? options.linkInterface : std::string();
}

// Taken by value because mktime normalises the tm it is given. The daylight-saving flag tells it
// which pass of a repeated hour is meant.
LocalInstant localInstantOf(std::tm wallClock) {
    return localInstant(static_cast<std::int64_t>(std::mktime(&wallClock)) * kMsPerSecond);
}

SessionRow recoveredSessionRow(const JournalRecord& record, const ConnectionEntry* entry, std::string title,
                               const Options& options) {
    SessionRow row;
    row.sessionId = record.id;
    row.entryId = entry ? rowEntryId(entry->id) : std::nullopt;
    row.title = std::move(title);
    row.start = localInstantOf(record.started);
    row.end = localInstantOf(record.written);
    // A killed session is counted as an exit counts it: as it stood, without a round-up.
    row.sessionTenths = row.billedTenths = record.elapsed;
    // Prime time since the start, or since Reset Timers set it back to the entry's reset value.
    const Tenths primeBefore =
        (record.resets & kJournalPrime) ? (entry ? entry->primeReset : 0) : record.base.primeTime;
    // With prime time 1000 before and 1250 now, in a session of 600 tenths, the row gets 250. The
    // clamp keeps it between 0 and the session's length where the counters disagree.
    row.primeTenths = std::clamp<Tenths>(subtractTenths(record.now.primeTime, primeBefore), 0, record.elapsed);
    row.callNumber = record.now.totalCalls;
    row.ending = SessionEnding::Recovered;
    describeCarrier(options, row);
    return row;
}

}  // namespace lm

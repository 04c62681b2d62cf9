// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/Options.h"
#include "engine/SessionLogSink.h"
#include "history/HistoryWriter.h"
#include "program/SessionJournal.h"

#include <ctime>
#include <optional>
#include <string>

namespace lm {

class SettingsFile;

// The program's history: linkmeter-history.db beside the settings file, written where a log
// record is written. The file is opened at the first row, never at the start, and follows the
// settings file when that moves. Each call returns what to tell the user, empty when nothing
// new went wrong (a failure is told when it starts or changes, not at every row).
class SessionHistory {
public:
    explicit SessionHistory(const SettingsFile& settingsFile) : settingsFile_(settingsFile) {}

    std::string add(SessionRow row);
    std::string add(ResetRow row);
    // The rows a failure kept back, tried again; nothing is opened when there are none.
    std::string flush();
    std::size_t pending() const { return writer_ ? writer_->pending() : 0; }

private:
    HistoryWriter& writer();

    const SettingsFile& settingsFile_;
    std::optional<HistoryWriter> writer_;
};

// How a session's end is kept: the engine's end, with the exit told apart by what asked for it.
SessionEnding sessionEndingOf(SessionEnd how, SessionEnding exitEnding);
ResetKind resetKindOf(ResetCause cause, std::int16_t resetMode);
// The mode and the carrier's source of the options, and the interface of a network link.
void describeCarrier(const Options& options, SessionRow& row);
// A local wall-clock time as the journal keeps it (with its daylight-saving flag).
LocalInstant localInstantOf(std::tm wallClock);
// The session of a journal that a recovery counted, as a row of the entry it was counted into
// (none where that entry is gone): its id, its times, its time without a round-up, ended Recovered.
SessionRow recoveredSessionRow(const JournalRecord& record, const ConnectionEntry* entry, std::string title,
                               const Options& options);

}  // namespace lm

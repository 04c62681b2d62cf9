// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/TextOutput.h"
#include "program/ProgramCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace lm {

class EntryTable;

// linkmeter status [--format table|json]: each entry's totals as the settings file holds them
// (today's time for today), and each session running now, read from the journals beside the
// settings file whose processes still run.
int runStatusCommand(const std::vector<std::string>& args, SettingsFile& settingsFile, const EntryTable& entries,
                     const CommandEnvironment& environment, TextOutput& out, TextOutput& err);
std::string_view statusCommandForms();

}  // namespace lm

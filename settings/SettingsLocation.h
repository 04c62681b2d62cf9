// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// The per-user configuration directory: $XDG_CONFIG_HOME where it is an absolute path, else
// ~/.config; empty when neither variable gives a directory. The environment values are passed
// in (null when unset).
std::string userConfigHome(const char* xdgConfigHome, const char* home);

// The same file name in the per-user configuration directory ($XDG_CONFIG_HOME/linkmeter, by
// default ~/.config/linkmeter); empty when neither variable gives a directory. The environment
// values are passed in (null when unset).
std::string perUserSettingsPath(const std::string& besideExecutable, const char* xdgConfigHome, const char* home);

// The settings file for the one beside the executable: that one while its directory can be
// written; otherwise the per-user file once it exists, before that the one beside (whose
// first save then moves to the per-user file), and the per-user file when there is neither.
std::string chooseSettingsPath(const std::string& besideExecutable, const char* xdgConfigHome, const char* home);

}  // namespace lm

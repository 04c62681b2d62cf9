#pragma once

#include <string>

namespace lm {

// The settings file for the one beside the executable: that one when it exists or its
// directory can be written, otherwise the same name in the per-user configuration directory
// ($XDG_CONFIG_HOME/linkmeter, by default ~/.config/linkmeter). The environment values are
// passed in (null when unset).
std::string chooseSettingsPath(const std::string& besideExecutable, const char* xdgConfigHome, const char* home);

}  // namespace lm

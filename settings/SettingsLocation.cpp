// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsLocation.h"

#include "platform/Directory.h"

#include <sys/stat.h>
#include <unistd.h>

namespace lm {

namespace {

constexpr const char* kConfigFolder = "linkmeter";

}  // namespace

std::string userConfigHome(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return xdgConfigHome;
    // An empty HOME counts as unset, since it would otherwise give "/.config" at the root.
    if (home && home[0] != '\0') return std::string(home) + "/.config";
    return {};
}

std::string perUserSettingsPath(const std::string& besideExecutable, const char* xdgConfigHome, const char* home) {
    const std::string base = userConfigHome(xdgConfigHome, home);
    // An empty base is passed on as empty, so that callers never get a path starting at
    // "/linkmeter".
    if (base.empty()) return {};
    return base + "/" + kConfigFolder + "/" + fileNameOf(besideExecutable);
}

std::string chooseSettingsPath(const std::string& besideExecutable, const char* xdgConfigHome, const char* home) {
    const std::string directory = directoryOf(besideExecutable);
    struct stat info {};
    // A directory that is missing or is no directory falls through to the per-user choice, like
    // one without write permission.
    if (::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(directory.c_str(), W_OK) == 0) {
        return besideExecutable;
    }
    const std::string perUser = perUserSettingsPath(besideExecutable, xdgConfigHome, home);
    // Without a per-user place the path beside the executable is returned even though its
    // directory failed the test above.
    if (perUser.empty()) return besideExecutable;
    // The per-user file is tested first, so that once it exists the file beside no longer wins.
    if (::access(perUser.c_str(), F_OK) == 0) return perUser;
    return ::access(besideExecutable.c_str(), F_OK) == 0 ? besideExecutable : perUser;
}

}  // namespace lm

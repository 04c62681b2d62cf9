// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

namespace lm {

namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "\\/:";
#else
constexpr const char* kSeparators = "/";
#endif

}  // namespace

std::string modulePathWithExt(const std::string& executablePath, const std::string& ext) {
    const std::size_t separator = executablePath.find_last_of(kSeparators);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = executablePath.rfind('.');
    // A leading dot names a hidden file; it starts no extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? executablePath.substr(0, dot) : executablePath) + ext;
}

}  // namespace lm

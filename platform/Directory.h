// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paths and directories through the POSIX calls: the few scans and syncs the settings, the log
// and the journal need. std::filesystem would do as well, but brings a part of the C++ library
// of its own into memory at every start for them.
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {

// The directory part of a file's path: "." for a bare name, "/" for a file in the root.
inline std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string fileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Another name in the directory of `path`, spelt the way `path` is: relative stays relative.
inline std::string besideOf(const std::string& path, const std::string& name) {
    return path.substr(0, path.rfind('/') + 1) + name;
}

// The names of the regular files in a directory; a link is not followed, and counts as none.
inline std::vector<std::string> regularFilesIn(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(directory.c_str());
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing)) {
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular =
                ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
        }
        if (regular) names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

// Makes a name change in the directory of `path` (a rename or an unlink) survive a power cut.
inline void syncDirectoryOf(const std::string& path) {
    const FileDescriptor directory(::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) (void)::fsync(directory.get());
}

// Removes a file for good: false when it could not be removed.
inline bool removeSynced(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return false;
    syncDirectoryOf(path);
    return true;
}

// Makes a directory and those above it that are missing; true when it exists afterwards.
inline bool makeDirectories(const std::string& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    for (std::size_t slash = directory.find('/', 1); slash != std::string::npos;
         slash = directory.find('/', slash + 1)) {
        const std::string above = directory.substr(0, slash);
        if (::mkdir(above.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return ::mkdir(directory.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace lm

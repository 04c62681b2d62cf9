// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileDescriptor.h"
#include "program/JournalFile.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

namespace lm {

// A journal that another process left, taken by this one to recover it: an exclusive lock on
// the file, so that of two copies that start together only one counts it. The lock goes with
// the process: a copy killed in the middle of a recovery leaves the journal to the next start.
// A journal replaced or removed by the copy that held it before is no longer the one locked,
// and is not taken.
class JournalClaim {
public:
    // What take found: the claim, or none because nothing (or no regular file) is at path or
    // another copy holds it, or because the file cannot be read.
    struct Taken;
    static Taken take(const std::string& path);

    const std::string& path() const { return path_; }
    // Who owns the file, and what it held when it was taken.
    uid_t owner() const { return owner_; }
    const std::string& bytes() const { return bytes_; }

    // Replaces the journal's text; the claim moves to the new file. Empty on success, else why
    // not, the old text staying.
    std::string replace(std::string_view bytes);
    // Renames it to its name with suffix, dated `when` (for the removal of set-aside journals
    // once they are old); removed where it cannot be renamed.
    void setAside(const std::string& suffix, std::time_t when);
    void remove();

private:
    JournalClaim(std::string path, FileDescriptor file, const struct stat& info, std::string bytes);
    // The journal is still at its name, the file this claim holds.
    bool stillThere() const;

    std::string path_;
    FileDescriptor file_;
    FileIdentity identity_;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    mode_t mode_ = 0;
    std::string bytes_;
};

struct JournalClaim::Taken {
    std::optional<JournalClaim> claim;
    bool unreadable = false;
};

}  // namespace lm

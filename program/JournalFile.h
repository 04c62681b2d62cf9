// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileDescriptor.h"

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace lm {

// The file calls of the journals. A journal's name lies in a directory that other users may
// write to as well: a link or a foreign file found at it is never followed, written through or
// renamed over.

// Which file a name or a descriptor stands for.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(int fd);
// What the name itself stands for, a link being itself; empty when nothing is there.
std::optional<FileIdentity> identityAt(const std::string& path);

// A new file beside target holding bytes, flushed to the disk: created under a name of the
// settings file's temporary pattern with O_EXCL | O_NOFOLLOW, so that nothing already at that
// name is used. Mode 0600. The file stays open in `file`; error tells why there is none.
struct JournalTemporary {
    FileDescriptor file;
    std::string path;
    std::string error;
};
JournalTemporary writeJournalTemporary(const std::string& target, std::string_view bytes, const WriteCall& write);

}  // namespace lm

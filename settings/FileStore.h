// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileDescriptor.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace lm {

// Waits the given nanoseconds: the pause between two tries of a lock another copy holds.
using PauseCall = std::function<void(long nanoseconds)>;

// Whole-file reads and replacements of the settings file. A replacement writes a temporary
// file in the same directory, flushes it and renames it over the old file, so the file on disk
// is always either the old one or the new one.
class FileStore {
public:
    // What tells one version of a file from another without reading it: a replacement is a
    // new inode, an edit in place changes the size or the modification time.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedSeconds = 0;
        long nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };

    enum class ReadStatus { read, missing, failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        std::string bytes;
        std::string error;
        Stamp stamp;
    };

    FileStore();

    ReadResult read(const std::string& path) const;
    // The file's stamp now; empty when it cannot be looked at.
    std::optional<Stamp> stamp(const std::string& path) const;
    // Empty when the new content is on disk; otherwise why not, with the old file untouched.
    // On success, written (when given) receives the new file's stamp. A file that its user
    // cannot write (no write permission, or no write bit at all for root) is not replaced.
    // The replacement keeps the old file's mode, owner and group (as far as the process may
    // set them). directoryRefused (when given) tells a failure because the directory cannot
    // be written.
    std::string replace(const std::string& path, std::string_view bytes, Stamp* written = nullptr,
                        bool* directoryRefused = nullptr) const;
    // The temporary file of a replacement of target by process pid, at its attempt'th name:
    // the pattern removeStaleTemporaries knows.
    static std::string temporaryPath(const std::string& target, pid_t pid, int attempt);
    // Removes the temporary files that replacements of path by processes that no longer run
    // left behind (a save that was killed). Only names of this store's own pattern.
    void removeStaleTemporaries(const std::string& path) const;
    // The same in one listing of a directory, for every file there whose name `replaces` takes.
    void removeStaleTemporariesIn(const std::string& directory,
                                  const std::function<bool(std::string_view)>& replaces) const;
    // Held while a copy of the program reads, merges and replaces the settings file, so that
    // two copies saving at once take turns instead of each writing over the other's merge.
    // Waits up to two seconds for a save of another copy to finish; goes on without the lock
    // when it is held longer (a save is worth more than the order of two saves). Closing the
    // descriptor releases the lock.
    FileDescriptor lock(const std::string& path) const;

    // Lets tests stand in a full disk or a failing device.
    void setWriteFunction(WriteCall write) { write_ = std::move(write); }
    // Lets tests count the waits for a held lock instead of sleeping through them.
    void setPauseFunction(PauseCall pause) { pause_ = std::move(pause); }

private:
    std::string writeTemporary(int fd, std::string_view bytes) const;

    WriteCall write_;
    PauseCall pause_;
};

}  // namespace lm

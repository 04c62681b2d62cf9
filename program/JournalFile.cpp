// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/JournalFile.h"

#include "settings/FileStore.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {

namespace {

// Identifies files by device and inode, and writes new journal text to a temporary file beside its
// target. The steps run in the order create, write, fsync; the first failure ends them with a
// message in error, and a file already created is unlinked. Renaming the temporary over the target
// is left to the caller, as JournalClaim::replace does after comparing identities.
constexpr int kTemporaryNameTries = 100;

std::string failure(const std::string& target, int error) {
    return "Cannot write the journal " + target + ": " + std::strerror(error);
}

}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> identityAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

JournalTemporary writeJournalTemporary(const std::string& target, std::string_view bytes, const WriteCall& write) {
    JournalTemporary temporary;
    for (int attempt = 0; attempt < kTemporaryNameTries && !temporary.file.valid(); ++attempt) {
        temporary.path = FileStore::temporaryPath(target, ::getpid(), attempt);
        temporary.file =
            FileDescriptor(::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // Only a name already taken leads to another try, with the next attempt number; other
        // errors end the search at once.
        if (!temporary.file.valid() && errno != EEXIST) break;
    }
    if (!temporary.file.valid()) {
        temporary.error = failure(target, errno);
        return temporary;
    }
    while (!bytes.empty() && temporary.error.empty()) {
        const ssize_t written = write(temporary.file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing is reported as a full disk, since it sets no errno and
        // retrying could loop forever.
        if (written <= 0) {
            temporary.error = failure(target, written < 0 ? errno : ENOSPC);
        } else {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (temporary.error.empty() && ::fsync(temporary.file.get()) != 0) temporary.error = failure(target, errno);
    if (!temporary.error.empty()) {
        ::unlink(temporary.path.c_str());
        temporary.file = FileDescriptor();
    }
    return temporary;
}

}  // namespace lm

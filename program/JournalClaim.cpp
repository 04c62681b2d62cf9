// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/JournalClaim.h"

#include "platform/Directory.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lm {

namespace {

// A journal is a few hundred bytes; what is read beyond this is no journal, and is not parsed.
constexpr std::size_t kMostBytes = 64 * 1024 + 1;

}  // namespace

JournalClaim::JournalClaim(std::string path, FileDescriptor file, const struct stat& info, std::string bytes)
    : path_(std::move(path)),
      file_(std::move(file)),
      identity_{info.st_dev, info.st_ino},
      owner_(info.st_uid),
      group_(info.st_gid),
      mode_(info.st_mode & 07777),
      bytes_(std::move(bytes)) {}

// The order matters: the file is opened, checked to be regular, locked, checked to be still at its
// name, and only then read, so the text comes from the file this copy has locked. An early return
// leaves claim empty, and unreadable is set only for failed opens and reads.
JournalClaim::Taken JournalClaim::take(const std::string& path) {
    Taken taken;
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO, and O_NOFOLLOW makes a link
    // fail with ELOOP, which counts as no journal.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        taken.unreadable = errno != ENOENT && errno != ELOOP;
        return taken;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return taken;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return taken;
    // Locked only after the copy that held it renamed another file to its name, or removed it.
    if (identityAt(path) != FileIdentity{info.st_dev, info.st_ino}) return taken;
    std::string bytes;
    char chunk[4096];
    // The bound is tested before each read, so up to 65536 + 4096 = 69632 bytes can be held.
    while (bytes.size() < kMostBytes) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            taken.unreadable = true;
            return taken;
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    taken.claim = JournalClaim(path, std::move(file), info, std::move(bytes));
    return taken;
}

bool JournalClaim::stillThere() const { return identityAt(path_) == identity_; }

std::string JournalClaim::replace(std::string_view bytes) {
    JournalTemporary temporary = writeJournalTemporary(path_, bytes, systemWrite);
    if (!temporary.error.empty()) return temporary.error;
    // The journal stays its owner's, as a save keeps the settings file's.
    if (::fchown(temporary.file.get(), owner_, group_) == 0) (void)::fchmod(temporary.file.get(), mode_);
    std::string error;
    // Locked before the rename, so the new file is never at the journal's name without this
    // claim's lock. stillThere guards against renaming over a journal another copy put there.
    if (::flock(temporary.file.get(), LOCK_EX | LOCK_NB) != 0 || !stillThere()) {
        error = "Cannot rewrite the journal " + path_ + ": it is no longer the one being recovered";
    } else if (::rename(temporary.path.c_str(), path_.c_str()) != 0) {
        error = "Cannot rewrite the journal " + path_;
    }
    if (!error.empty()) {
        ::unlink(temporary.path.c_str());
        return error;
    }
    // Without this, stillThere would compare with the old inode, and a later remove or setAside
    // would do nothing.
    if (const std::optional<FileIdentity> written = identityOf(temporary.file.get())) identity_ = *written;
    file_ = std::move(temporary.file);
    syncDirectoryOf(path_);
    return {};
}

void JournalClaim::setAside(const std::string& suffix, std::time_t when) {
    if (!stillThere()) return;
    if (::rename(path_.c_str(), (path_ + suffix).c_str()) != 0) {
        removeSynced(path_);
        return;
    }
    // Dated through the descriptor, which still refers to the file under its new name, so
    // Program's removal of old set-aside journals counts from this time.
    const timespec times[2] = {{when, 0}, {when, 0}};
    (void)::futimens(file_.get(), times);
    syncDirectoryOf(path_);
}

void JournalClaim::remove() {
    if (stillThere()) removeSynced(path_);
}

}  // namespace lm

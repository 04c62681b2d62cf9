// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileStore.h"

#include "platform/Directory.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {

namespace {

// A settings file is a few kilobytes; anything beyond this is not one and is left alone.
constexpr off_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTemporaryNameTries = 100;
constexpr int kLockTries = 400;
constexpr long kLockRetryNanoseconds = 5'000'000;

std::string describe(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// A settings file reached through a symbolic link is replaced at the link's target, so the
// link stays.
std::string resolvedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Running as root (as the I/O-port device needs), another user's link is not followed, as the
// kernel's protected-symlinks rule does: it could aim the rewrite, owner and mode at any file.
std::string foreignLinkRefusal(const std::string& path) {
    struct stat info {};
    if (::geteuid() != 0 || ::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || info.st_uid == 0) return {};
    return "Cannot save " + path + ": a symbolic link of user " + std::to_string(info.st_uid) +
           ", which is not followed when running as root";
}

FileStore::Stamp stampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
}

// The directory may not be written, by this user or on this mount: not a full disk, say.
bool refusesWriting(int error) { return error == EACCES || error == EPERM || error == EROFS; }

void systemPause(long nanoseconds) {
    const timespec pause{0, nanoseconds};
    ::nanosleep(&pause, nullptr);
}

constexpr const char* kTemporarySuffix = ".tmp";

bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct Temporary {
    std::string_view target;  // the name of the file it was to replace
    pid_t writer = 0;
};

// The file and writer of one of this store's temporary files. The writer and attempt are read
// from the end, so a target's name may hold dots and digits of its own.
std::optional<Temporary> temporaryOf(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kTemporarySuffix)) return std::nullopt;
    name.remove_prefix(1);
    name.remove_suffix(std::string_view(kTemporarySuffix).size());
    const std::size_t attemptDot = name.rfind('.');
    if (attemptDot == std::string_view::npos || !allDigits(name.substr(attemptDot + 1))) return std::nullopt;
    name = name.substr(0, attemptDot);
    const std::size_t writerDot = name.rfind('.');
    if (writerDot == std::string_view::npos || writerDot == 0 || !allDigits(name.substr(writerDot + 1))) {
        return std::nullopt;
    }
    const long long pid = std::stoll(std::string(name.substr(writerDot + 1)));
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
    return Temporary{name.substr(0, writerDot), static_cast<pid_t>(pid)};
}

}  // namespace

FileStore::FileStore() : write_(systemWrite), pause_(systemPause) {}

// ".NAME.PID.N.tmp" beside the file NAME: hidden, and telling which process wrote it.
std::string FileStore::temporaryPath(const std::string& target, pid_t pid, int attempt) {
    return besideOf(target, "." + fileNameOf(target) + "." + std::to_string(pid) + "." + std::to_string(attempt) +
                                kTemporarySuffix);
}

FileStore::ReadResult FileStore::read(const std::string& path) const {
    ReadResult result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
        result.error = describe("Cannot read", path, errno);
        return result;
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes) {
        result.status = ReadStatus::failed;
        result.error = "Cannot read " + path + ": not a settings file";
        return result;
    }
    result.stamp = stampOf(info);
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::failed;
            result.error = describe("Cannot read", path, errno);
            result.bytes.clear();
            return result;
        }
        if (result.bytes.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxFileBytes)) {
            result.status = ReadStatus::failed;
            result.error = "Cannot read " + path + ": not a settings file";
            result.bytes.clear();
            return result;
        }
        result.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::read;
    return result;
}

std::optional<FileStore::Stamp> FileStore::stamp(const std::string& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return stampOf(info);
}

// The directory is locked rather than the file, which every save replaces by another inode.
FileDescriptor FileStore::lock(const std::string& path) const {
    FileDescriptor directory(::open(directoryOf(resolvedTarget(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int attempt = 0; directory.valid() && attempt < kLockTries; ++attempt) {
        if (::flock(directory.get(), LOCK_EX | LOCK_NB) == 0) return directory;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        pause_(kLockRetryNanoseconds);
    }
    return FileDescriptor();
}

std::string FileStore::replace(const std::string& path, std::string_view bytes, Stamp* written,
                               bool* directoryRefused) const {
    if (std::string refusal = foreignLinkRefusal(path); !refusal.empty()) return refusal;
    const std::string target = resolvedTarget(path);
    const std::string directory = directoryOf(target);
    makeDirectories(directory);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return "Cannot save " + path + ": not a regular file";
    if (::access(directory.c_str(), W_OK) != 0) {
        if (directoryRefused) *directoryRefused = refusesWriting(errno);
        return describe("Cannot save", path, errno);
    }
    // The directory would let a rename replace it, but the file says it is not to be changed.
    if (replacing && (::access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        return "Cannot save " + path + ": the file is read-only";
    }

    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && created < 0; ++attempt) {
        temporary = temporaryPath(target, ::getpid(), attempt);
        // Mode 0666 less the umask, as for any new file; an existing file's mode replaces it below.
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) {
            if (directoryRefused) *directoryRefused = refusesWriting(errno);
            return describe("Cannot save", path, errno);
        }
    }
    if (created < 0) return describe("Cannot save", path, EEXIST);
    FileDescriptor file(created);

    if (replacing) {
        // A save by root must not give the user's file to root. Owner first: a change of owner
        // may clear the set-id bits that the mode then restores.
        if (::fchown(file.get(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
        (void)::fchmod(file.get(), old.st_mode & 07777);
    }
    std::string error = writeTemporary(file.get(), bytes);
    if (error.empty() && ::fsync(file.get()) != 0) error = describe("Cannot save", path, errno);
    struct stat info {};
    if (error.empty() && written && ::fstat(file.get(), &info) == 0) *written = stampOf(info);
    if (::close(file.release()) != 0 && error.empty()) error = describe("Cannot save", path, errno);
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (directoryRefused) *directoryRefused = refusesWriting(errno);
        error = describe("Cannot save", path, errno);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncDirectoryOf(target);
    return {};
}

void FileStore::removeStaleTemporaries(const std::string& path) const {
    const std::string target = resolvedTarget(path);
    const std::string base = fileNameOf(target);
    removeStaleTemporariesIn(directoryOf(target), [&base](std::string_view name) { return name == base; });
}

void FileStore::removeStaleTemporariesIn(const std::string& directory,
                                         const std::function<bool(std::string_view)>& replaces) const {
    for (const std::string& name : regularFilesIn(directory)) {
        const std::optional<Temporary> temporary = temporaryOf(name);
        if (!temporary || !replaces(temporary->target)) continue;
        // A writer that still runs (or whose id another process now has) may be saving now.
        const pid_t writer = temporary->writer;
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        ::unlink((directory + "/" + name).c_str());
    }
}

std::string FileStore::writeTemporary(int fd, std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write_(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return std::string("Cannot save settings: ") + std::strerror(written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace lm

#include "FileStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <ctime>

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

std::string parentDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileStore::Stamp stampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
}

}  // namespace

FileStore::FileStore() : write_(systemWrite) {}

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
    FileDescriptor directory(::open(parentDirectory(resolvedTarget(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int attempt = 0; directory.valid() && attempt < kLockTries; ++attempt) {
        if (::flock(directory.get(), LOCK_EX | LOCK_NB) == 0) return directory;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        const timespec pause{0, kLockRetryNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    return FileDescriptor();
}

std::string FileStore::replace(const std::string& path, std::string_view bytes, Stamp* written) const {
    const std::string target = resolvedTarget(path);
    const std::string directory = parentDirectory(target);
    std::error_code ignored;
    if (!std::filesystem::exists(directory, ignored)) std::filesystem::create_directories(directory, ignored);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return "Cannot save " + path + ": not a regular file";

    const std::string base = target.substr(target.rfind('/') + 1);
    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && created < 0; ++attempt) {
        temporary = directory + "/." + base + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        // Mode 0666 less the umask, as for any new file; an existing file's mode replaces it below.
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return describe("Cannot save", path, errno);
    }
    if (created < 0) return describe("Cannot save", path, EEXIST);
    FileDescriptor file(created);

    if (replacing) (void)::fchmod(file.get(), old.st_mode & 07777);
    std::string error = writeTemporary(file.get(), bytes);
    if (error.empty() && ::fsync(file.get()) != 0) error = describe("Cannot save", path, errno);
    struct stat info {};
    if (error.empty() && written && ::fstat(file.get(), &info) == 0) *written = stampOf(info);
    if (::close(file.release()) != 0 && error.empty()) error = describe("Cannot save", path, errno);
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) error = describe("Cannot save", path, errno);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    FileDescriptor parent(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() >= 0) (void)::fsync(parent.get());
    return {};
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/RecordAppend.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lm {

namespace {

// The log holds the user's connection names and hours: only the user reads it.
constexpr mode_t kLogFileMode = 0600;
// Tries when the name changes between the look and the open (another copy creating the log).
constexpr int kOpenTries = 8;
// Never waits for a FIFO's reader, never becomes the controlling terminal.
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// A directory held only to look names up in it.
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string describeErrno(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::generic_category().message(errno);
}

std::string danglingLinkFailure(const std::string& path) {
    return "Cannot open " + path + ": a symbolic link to a missing file, which is not created";
}

// A short write (a disk that filled up) leaves the front of the record behind, and the next
// record would continue that broken line: cut it off again, unless another writer has
// appended since. Returns whether the file is as it was before the record.
bool dropPartialRecord(int fd, ssize_t written) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat info {};
    if (end < written || ::fstat(fd, &info) != 0 || info.st_size != end) return written == 0;
    return ::ftruncate(fd, end - written) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string foreignLinkFailure(const std::string& path, uid_t owner) {
    return "Cannot open " + path + ": a symbolic link of user " + std::to_string(owner) +
           ", which is not followed when running as root";
}

// Where a file's name lies: the directory it is looked up from, and the name there.
struct Place {
    FileDescriptor directory;  // not valid: the current directory, and name is the whole path
    std::string name;
    bool throughLink = false;  // the name is the target of a link
    int at() const { return directory.valid() ? directory.get() : AT_FDCWD; }
};

// Root's walk to the file: one name at a time from a directory descriptor, as the kernel walks
// it, but following only links that root owns, wherever they lie: in the folders above the
// file, in the targets of other links, or as the file itself. The name it ends on is no link.
Place placeAsRoot(const std::string& path, std::string& failure) {
    Place place;
    std::deque<std::string> names;
    const auto pushFront = [&names](std::string_view text) {
        std::deque<std::string> parts;
        for (std::size_t begin = 0; begin <= text.size();) {
            const std::size_t end = std::min(text.find('/', begin), text.size());
            if (end > begin) parts.emplace_back(text.substr(begin, end - begin));
            begin = end + 1;
        }
        names.insert(names.begin(), parts.begin(), parts.end());
    };
    const auto openStart = [&place](std::string_view text) {
        place.directory = FileDescriptor(::open(text.starts_with('/') ? "/" : ".", kWalkFlags));
    };
    pushFront(path);
    openStart(path);
    int links = 0;
    const auto fail = [&] {
        failure = describeErrno("Cannot open", path);
        return Place{};
    };
    while (place.directory.valid()) {
        if (names.empty()) {
            errno = EISDIR;
            return fail();
        }
        std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".") continue;
        struct stat info {};
        if (::fstatat(place.directory.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !names.empty()) return fail();
            place.name = std::move(name);
            return place;
        }
        if (S_ISLNK(info.st_mode)) {
            if (info.st_uid != 0) {
                failure = foreignLinkFailure(path, info.st_uid);
                return {};
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(place.directory.get(), name.c_str(), target.data(), target.size());
            if (length < 0) return fail();
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return fail();
            }
            target.resize(static_cast<std::size_t>(length));
            if (names.empty()) place.throughLink = true;
            pushFront(target);
            if (target.starts_with('/')) openStart(target);
            continue;
        }
        if (names.empty()) {
            place.name = std::move(name);
            return place;
        }
        place.directory = FileDescriptor(::openat(place.directory.get(), name.c_str(), kWalkFlags | O_NOFOLLOW));
    }
    return fail();
}

// Opens the log for appending. A missing log is created, but never through a symbolic link,
// whose target someone else may have chosen; and when running as root (as the I/O-port device
// needs) a link is followed only when root owns it, as the kernel's protected-symlinks rule does
// in shared directories, so that another user's link cannot point the appends at any file.
FileDescriptor openLog(const std::string& path, std::string& failure) {
    const bool root = ::geteuid() == 0;
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        const Place place = root ? placeAsRoot(path, failure) : Place{FileDescriptor(), path};
        if (!failure.empty()) return {};
        const char* name = place.name.c_str();
        struct stat info {};
        if (::fstatat(place.at(), name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                failure = describeErrno("Cannot open", path);
                return {};
            }
            if (place.throughLink) {
                failure = danglingLinkFailure(path);
                return {};
            }
            FileDescriptor created(
                ::openat(place.at(), name, kAppendFlags | O_CREAT | O_EXCL | O_NOFOLLOW, kLogFileMode));
            if (created.valid() || (errno != EEXIST && errno != EINTR)) {
                if (!created.valid()) failure = describeErrno("Cannot open", path);
                return created;
            }
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            FileDescriptor file(::openat(place.at(), name, kAppendFlags | O_NOFOLLOW));
            if (file.valid() || (errno != ENOENT && errno != ELOOP && errno != EINTR)) {
                if (!file.valid()) failure = describeErrno("Cannot open", path);
                return file;
            }
            continue;
        }
        // Root's walk ends on no link: one that came since is looked at on the next try.
        if (root) continue;
        FileDescriptor file(::open(path.c_str(), kAppendFlags));
        if (!file.valid()) {
            if (errno == EINTR) continue;
            failure = errno == ENOENT ? danglingLinkFailure(path) : describeErrno("Cannot open", path);
            return {};
        }
        // The link may have been replaced between the look and the open.
        struct stat again {};
        if (::lstat(path.c_str(), &again) == 0 && sameFile(again, info) && again.st_uid == info.st_uid) return file;
    }
    failure = "Cannot open " + path + ": it kept changing while it was opened";
    return {};
}

}  // namespace

std::string appendRecord(const std::string& path, std::string_view record, const WriteCall& write) {
    std::string failure;
    FileDescriptor file = openLog(path, failure);
    if (!file.valid()) return failure;

    ssize_t written = -1;
    do {
        written = write(file.get(), record.data(), record.size());
    } while (written < 0 && errno == EINTR);

    if (written < 0) {
        failure = describeErrno("Cannot write to", path);
    } else if (static_cast<std::size_t>(written) != record.size()) {
        failure = "Only " + std::to_string(written) + " of " + std::to_string(record.size()) + " bytes reached " + path;
        if (!dropPartialRecord(file.get(), written)) failure += ", which keeps them";
    }
    if (file.close() != 0 && failure.empty()) failure = describeErrno("Cannot close", path);
    return failure;
}

}  // namespace lm

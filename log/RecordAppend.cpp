#include "log/RecordAppend.h"

#include <cerrno>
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

std::string describeErrno(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::generic_category().message(errno);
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

// Opens the log for appending. A missing log is created, but never through a symbolic link,
// whose target someone else may have chosen; and when running as root (as the I/O-port device
// needs) a link is followed only when root owns it, as the kernel's protected-symlinks rule does
// in shared directories, so that another user's link cannot point the appends at any file.
FileDescriptor openLog(const std::string& path, std::string& failure) {
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        struct stat name {};
        if (::lstat(path.c_str(), &name) != 0) {
            if (errno != ENOENT) {
                failure = describeErrno("Cannot open", path);
                return {};
            }
            FileDescriptor created(::open(path.c_str(), kAppendFlags | O_CREAT | O_EXCL | O_NOFOLLOW, kLogFileMode));
            if (created.valid() || (errno != EEXIST && errno != EINTR)) {
                if (!created.valid()) failure = describeErrno("Cannot open", path);
                return created;
            }
            continue;
        }
        if (!S_ISLNK(name.st_mode)) {
            FileDescriptor file(::open(path.c_str(), kAppendFlags | O_NOFOLLOW));
            if (file.valid() || (errno != ENOENT && errno != ELOOP && errno != EINTR)) {
                if (!file.valid()) failure = describeErrno("Cannot open", path);
                return file;
            }
            continue;
        }
        if (::geteuid() == 0 && name.st_uid != 0) {
            failure = "Cannot open " + path + ": a symbolic link of user " + std::to_string(name.st_uid) +
                      ", which is not followed when running as root";
            return {};
        }
        FileDescriptor file(::open(path.c_str(), kAppendFlags));
        if (!file.valid()) {
            if (errno == EINTR) continue;
            failure = errno == ENOENT ? "Cannot open " + path + ": a symbolic link to a missing file, which is not created"
                                      : describeErrno("Cannot open", path);
            return {};
        }
        // The link may have been replaced between the look and the open.
        struct stat again {};
        if (::lstat(path.c_str(), &again) == 0 && sameFile(again, name) && again.st_uid == name.st_uid) return file;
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
        failure = "Only " + std::to_string(written) + " of " + std::to_string(record.size()) +
                  " bytes reached " + path;
        if (!dropPartialRecord(file.get(), written)) failure += ", which keeps them";
    }
    if (file.close() != 0 && failure.empty()) failure = describeErrno("Cannot close", path);
    return failure;
}

}  // namespace lm

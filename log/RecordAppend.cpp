#include "RecordAppend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lm {

namespace {

// The log holds the user's connection names and hours: only the user reads it.
constexpr mode_t kLogFileMode = 0600;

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

}  // namespace

std::string appendRecord(const std::string& path, std::string_view record, const WriteCall& write) {
    FileDescriptor file;
    do {
        file = FileDescriptor(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kLogFileMode));
    } while (!file.valid() && errno == EINTR);
    if (!file.valid()) return describeErrno("Cannot open", path);

    ssize_t written = -1;
    do {
        written = write(file.get(), record.data(), record.size());
    } while (written < 0 && errno == EINTR);

    std::string failure;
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

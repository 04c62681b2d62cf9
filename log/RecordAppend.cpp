#include "RecordAppend.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace lm {

namespace {

// The log holds the user's connection names and hours: only the user reads it.
constexpr mode_t kLogFileMode = 0600;

std::string describeErrno(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::generic_category().message(errno);
}

}  // namespace

std::string appendRecord(const std::string& path, std::string_view record, WriteCall write) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kLogFileMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return describeErrno("Cannot open", path);

    ssize_t written = -1;
    do {
        written = write(fd, record.data(), record.size());
    } while (written < 0 && errno == EINTR);

    std::string failure;
    if (written < 0) {
        failure = describeErrno("Cannot write to", path);
    } else if (static_cast<std::size_t>(written) != record.size()) {
        failure = "Only " + std::to_string(written) + " of " + std::to_string(record.size()) +
                  " bytes reached " + path;
    }
    if (::close(fd) != 0 && failure.empty()) failure = describeErrno("Cannot close", path);
    return failure;
}

}  // namespace lm

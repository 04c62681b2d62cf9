#pragma once

#include "FileDescriptor.h"

#include <string>
#include <string_view>

namespace lm {

// Whole-file reads and replacements of the settings file. A replacement writes a temporary
// file in the same directory, flushes it and renames it over the old file, so the file on disk
// is always either the old one or the new one.
class FileStore {
public:
    enum class ReadStatus { read, missing, failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        std::string bytes;
        std::string error;
    };

    FileStore();

    ReadResult read(const std::string& path) const;
    // Empty when the new content is on disk; otherwise why not, with the old file untouched.
    std::string replace(const std::string& path, std::string_view bytes) const;

    // Lets tests stand in a full disk or a failing device.
    void setWriteFunction(WriteCall write) { write_ = std::move(write); }

private:
    std::string writeTemporary(int fd, std::string_view bytes) const;

    WriteCall write_;
};

}  // namespace lm

// Files by descriptor, as the C runtime of each platform offers them: one
// source per platform (posix/file_descriptor.cpp, windows/file_descriptor.cpp).
// Errors are errno values, so that strerror gives the system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarn::files {

enum class Kind {
    kRegular,    // a file whose size is known
    kPipe,       // a pipe or a socket: read until it ends
    kDirectory,  // a folder
    kOther,      // a device or anything else
};

// What tells a file's state apart: its size and its last modification.
struct Stamp {
    uint64_t size = 0;
    int64_t modified = 0;  // in the platform's finest unit
    bool operator==(const Stamp&) const = default;
};

// The outcome of opening a file; owns the descriptor, which it closes.
struct Opened {
    int fd = -1;    // -1 when not opened
    int error = 0;  // errno of a failed open or stat
    Kind kind = Kind::kOther;
    Stamp stamp;  // of a regular file, when opened

    Opened() = default;
    Opened(Opened&& other) noexcept
        : fd(other.fd), error(other.error), kind(other.kind), stamp(other.stamp) {
        other.fd = -1;
    }
    Opened& operator=(Opened&&) = delete;
    ~Opened();
};

// Opens the file at `path` (UTF-8) for reading bytes as they are.
Opened OpenForReading(const std::string& path);

// The stamp of an open file now; false (errno set) when that fails.
bool StampOf(int fd, Stamp& stamp);

// Reads up to `size` bytes: the count read, 0 at the end, -1 with errno set.
long long ReadSome(int fd, char* buffer, size_t size);

}  // namespace quarn::files

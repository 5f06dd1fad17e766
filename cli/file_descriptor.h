// Files by descriptor, as the C runtime of each platform offers them: one
// source per platform (file_descriptor_posix.cpp, file_descriptor_win.cpp).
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

// The outcome of opening a file; owns the descriptor, which it closes.
struct Opened {
    int fd = -1;    // -1 when not opened
    int error = 0;  // errno of a failed open or stat
    Kind kind = Kind::kOther;
    uint64_t size = 0;  // of a regular file

    Opened() = default;
    Opened(Opened&& other) noexcept
        : fd(other.fd), error(other.error), kind(other.kind), size(other.size) {
        other.fd = -1;
    }
    Opened& operator=(Opened&&) = delete;
    ~Opened();
};

// Opens the file at `path` (UTF-8) for reading bytes as they are.
Opened openForReading(const std::string& path);

// Reads up to `size` bytes: the count read, 0 at the end, -1 with errno set.
long long readSome(int fd, char* buffer, size_t size);

// A regular file's bytes mapped into memory, read-only, until destroyed.
class Mapping {
public:
    Mapping() = default;
    Mapping(const char* data, size_t size) : data_(data), size_(size) {}
    Mapping(Mapping&& other) noexcept : data_(other.data_), size_(other.size_) {
        other.data_ = nullptr;
    }
    Mapping& operator=(Mapping&& other) noexcept;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping();

    const char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};

// Maps the first `size` bytes of a regular file, all of them present at once
// (no page is faulted in one by one).  Empty when that fails or the platform
// does not map files; the caller then reads them.
Mapping mapWhole(int fd, size_t size);

}  // namespace quarn::files

// A file's bytes, read whole in as few system calls as its size allows.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/file_descriptor.h"

namespace quarn {

struct FileBytes {
    enum class Problem {
        kNone,
        kDirectory,  // the path names a folder
        kDevice,     // neither a regular file nor a pipe (/dev/zero, a terminal)
        kTooLarge,   // more than the cap; nothing past the cap was kept
        kSystem,     // opening or reading failed: `error` is the errno value
    };
    Problem problem = Problem::kNone;
    int error = 0;

    std::string_view bytes() const {
        return mapped.data() != nullptr ? std::string_view(mapped.data(), mapped.size())
                                        : std::string_view(data.get(), size);
    }

    // The bytes: mapped, or read into `data`.
    files::Mapping mapped;
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

// Reads the file at `path` (UTF-8) up to `cap` bytes.  A regular file is read
// in one piece of the size it has when opened, and refused before anything
// is read when that is more than the cap.  A pipe is read until its end, or
// refused once it has given more than the cap.  Devices are refused: an
// endless one such as /dev/zero would only run into the cap.
FileBytes readFileBytes(const std::string& path, size_t cap);

}  // namespace quarn

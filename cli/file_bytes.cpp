#include "cli/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "cli/file_descriptor.h"

namespace quarn {
namespace {

// A pipe is read in pieces of this size, joined at its end: no piece is
// copied while reading, and one that never ends is refused after the cap's
// worth of memory has been touched once.
constexpr size_t kPiece = size_t{1} << 20;

FileBytes failed(FileBytes::Problem problem, int error = 0) {
    FileBytes out;
    out.problem = problem;
    out.error = error;
    return out;
}

// Reads into `buffer` until it is full or the source ends: the bytes read,
// or -1 with errno set.
long long fill(int fd, char* buffer, size_t size) {
    size_t got = 0;
    while (got < size) {
        const long long n = files::readSome(fd, buffer + got, size - got);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    return static_cast<long long>(got);
}

// A regular file in one read of the size it had when opened.
FileBytes readSized(int fd, size_t size) {
    FileBytes out;
    out.data = std::make_unique_for_overwrite<char[]>(size);
    const long long n = fill(fd, out.data.get(), size);
    if (n < 0) {
        return failed(FileBytes::Problem::kSystem, errno);
    }
    out.size = static_cast<size_t>(n);
    return out;
}

FileBytes readStream(int fd, size_t cap) {
    std::vector<std::unique_ptr<char[]>> pieces;
    size_t total = 0;
    size_t last = 0;  // bytes in the last piece
    while (true) {
        pieces.push_back(std::make_unique_for_overwrite<char[]>(kPiece));
        const long long n = fill(fd, pieces.back().get(), kPiece);
        if (n < 0) {
            return failed(FileBytes::Problem::kSystem, errno);
        }
        last = static_cast<size_t>(n);
        total += last;
        if (total > cap) {
            return failed(FileBytes::Problem::kTooLarge);
        }
        if (last < kPiece) {
            break;
        }
    }
    FileBytes out;
    out.data = std::make_unique_for_overwrite<char[]>(total);
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::memcpy(out.data.get() + i * kPiece, pieces[i].get(),
                    i + 1 < pieces.size() ? kPiece : last);
        pieces[i].reset();
    }
    out.size = total;
    return out;
}

}  // namespace

FileBytes readFileBytes(const std::string& path, size_t cap) {
    const files::Opened opened = files::openForReading(path);
    if (opened.error != 0) {
        return failed(FileBytes::Problem::kSystem, opened.error);
    }
    switch (opened.kind) {
        case files::Kind::kRegular:
            if (opened.size > cap) {
                return failed(FileBytes::Problem::kTooLarge);
            }
            if (files::Mapping mapped = files::mapWhole(opened.fd, opened.size);
                mapped.data() != nullptr) {
                FileBytes out;
                out.mapped = std::move(mapped);
                return out;
            }
            return readSized(opened.fd, static_cast<size_t>(opened.size));
        case files::Kind::kPipe:
            return readStream(opened.fd, cap);
        case files::Kind::kDirectory:
            return failed(FileBytes::Problem::kDirectory);
        default:
            return failed(FileBytes::Problem::kDevice);
    }
}

}  // namespace quarn

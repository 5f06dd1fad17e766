#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "cli/file_descriptor.h"

namespace quarn::files {

Opened openForReading(const std::string& path) {
    Opened opened;
    opened.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (opened.fd < 0 || fstat(opened.fd, &st) != 0) {
        opened.error = errno;
        return opened;
    }
    if (S_ISDIR(st.st_mode)) {
        opened.kind = Kind::kDirectory;
    } else if (S_ISREG(st.st_mode)) {
        opened.kind = Kind::kRegular;
        opened.size = static_cast<uint64_t>(st.st_size);
    } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        opened.kind = Kind::kPipe;
    }
    return opened;
}

long long readSome(int fd, char* buffer, size_t size) {
    while (true) {
        const ssize_t n = read(fd, buffer, std::min<size_t>(size, SSIZE_MAX));
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

Opened::~Opened() {
    if (fd >= 0) {
        close(fd);
    }
}

Mapping& Mapping::operator=(Mapping&& other) noexcept {
    if (this != &other) {
        if (data_ != nullptr) {
            munmap(const_cast<char*>(data_), size_);
        }
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
    }
    return *this;
}

Mapping::~Mapping() {
    if (data_ != nullptr) {
        munmap(const_cast<char*>(data_), size_);
    }
}

// The pages are the page cache's own: nothing is copied and no fresh memory
// is zeroed, which makes mapping a large file several times cheaper than
// reading it.
Mapping mapWhole(int fd, size_t size) {
    if (size == 0) {
        return {};
    }
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    return p == MAP_FAILED ? Mapping() : Mapping(static_cast<const char*>(p), size);
}

}  // namespace quarn::files

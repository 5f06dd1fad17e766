#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "cli/file_descriptor.h"

namespace quarn::files {
namespace {

Stamp StampFrom(const struct stat& st) {
    return Stamp{static_cast<uint64_t>(st.st_size),
                 static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

Opened OpenForReading(const std::string& path) {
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
        opened.stamp = StampFrom(st);
    } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        opened.kind = Kind::kPipe;
    }
    return opened;
}

bool StampOf(int fd, Stamp& stamp) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        return false;
    }
    stamp = StampFrom(st);
    return true;
}

long long ReadSome(int fd, char* buffer, size_t size) {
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

}  // namespace quarn::files

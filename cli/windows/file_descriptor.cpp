// The C runtime's wide-path functions, so that any file name the user can
// type reaches the system as it was given (the narrow ones would take it in
// the ANSI code page).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "cli/file_descriptor.h"
#include "cli/text_io.h"

namespace quarn::files {

Opened OpenForReading(const std::string& path) {
    Opened opened;
    const std::u16string units = FromUtf8(path);
    const auto* wide = reinterpret_cast<const wchar_t*>(units.c_str());
    // Opening a folder fails with EACCES here; say what it is instead.
    struct _stat64 st {};
    if (_wstat64(wide, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFDIR) {
        opened.kind = Kind::kDirectory;
        return opened;
    }
    opened.fd = _wopen(wide, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (opened.fd < 0 || _fstat64(opened.fd, &st) != 0) {
        opened.error = errno;
        return opened;
    }
    if ((st.st_mode & _S_IFMT) == _S_IFREG) {
        opened.kind = Kind::kRegular;
        opened.stamp = Stamp{static_cast<uint64_t>(st.st_size), st.st_mtime};
    } else if ((st.st_mode & _S_IFMT) == _S_IFIFO) {
        opened.kind = Kind::kPipe;
    }
    return opened;
}

long long ReadSome(int fd, char* buffer, size_t size) {
    return _read(fd, buffer, static_cast<unsigned int>(std::min<size_t>(size, INT_MAX)));
}

Opened::~Opened() {
    if (fd >= 0) {
        _close(fd);
    }
}

bool StampOf(int fd, Stamp& stamp) {
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0) {
        return false;
    }
    stamp = Stamp{static_cast<uint64_t>(st.st_size), st.st_mtime};
    return true;
}

}  // namespace quarn::files

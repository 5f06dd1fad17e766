#include "services/spelling/posix/personal_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/files/posix/descriptor.h"

namespace spelling::enchant {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// As Enchant makes the file: read and write for all, less the umask.
constexpr mode_t kFileMode = 0666;

// Waits for the file's exclusive lock; closing the descriptor releases it.
bool Lock(int fd) {
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Reads `size` bytes from `offset` on (fewer when the file ends before).
bool ReadAt(int fd, off_t offset, size_t size, std::string& out) {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n =
            pread(fd, out.data() + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

// Writes all bytes at `offset` on, or (offset < 0) at the end of a file
// opened for appending.
bool WriteAt(int fd, off_t offset, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = offset < 0 ? write(fd, bytes.data() + done, bytes.size() - done)
                                     : pwrite(fd, bytes.data() + done, bytes.size() - done,
                                              offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

off_t FileSize(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? info.st_size : -1;
}

}  // namespace

std::string LinesToAppend(std::string_view fileEnd, const std::vector<std::string>& words) {
    std::string lines;
    if (!fileEnd.empty() && fileEnd.back() != '\n')
        lines += '\n';
    for (const std::string& word : words) {
        lines += word;
        lines += '\n';
    }
    return lines;
}

std::string WithoutWords(std::string_view content, const WordSet& words, size_t& dropped) {
    dropped = 0;
    std::string kept;
    kept.reserve(content.size());
    size_t from = 0;
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        kept.append(kByteOrderMark);
        from = kByteOrderMark.size();
    }
    std::string key;
    while (from < content.size()) {
        const size_t newline = content.find('\n', from);
        const size_t next = newline == std::string_view::npos ? content.size() : newline + 1;
        std::string_view word = content.substr(from, next - from);
        if (!word.empty() && word.back() == '\n')
            word.remove_suffix(1);
        if (!word.empty() && word.back() == '\r')
            word.remove_suffix(1);
        key.assign(word);
        if (!word.empty() && words.count(key) != 0)
            ++dropped;
        else
            kept.append(content.substr(from, next - from));
        from = next;
    }
    return kept;
}

Status LearnWords(const std::string& path, const std::vector<std::string>& words) {
    if (words.empty())
        return kOk;
    const platform::Descriptor file(
        open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, kFileMode));
    if (file.Get() < 0 || !Lock(file.Get()))
        return kFail;
    const off_t size = FileSize(file.Get());
    std::string last;
    if (size < 0 || (size > 0 && !ReadAt(file.Get(), size - 1, 1, last)))
        return kFail;
    return WriteAt(file.Get(), -1, LinesToAppend(last, words)) ? kOk : kFail;
}

Status ForgetWords(const std::string& path, const WordSet& words, bool& changed) {
    changed = false;
    if (words.empty())
        return kOk;
    const platform::Descriptor file(open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.Get() < 0)
        return errno == ENOENT ? kOk : kFail;
    if (!Lock(file.Get()))
        return kFail;
    const off_t size = FileSize(file.Get());
    std::string content;
    if (size < 0 || !ReadAt(file.Get(), 0, static_cast<size_t>(size), content))
        return kFail;
    size_t dropped = 0;
    const std::string kept = WithoutWords(content, words, dropped);
    if (dropped == 0)
        return kOk;
    changed = true;  // from here on the file is not what it was
    if (!WriteAt(file.Get(), 0, kept) ||
        ftruncate(file.Get(), static_cast<off_t>(kept.size())) != 0)
        return kFail;
    return kOk;
}

}  // namespace spelling::enchant

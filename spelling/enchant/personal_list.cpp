#include "spelling/enchant/personal_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_posix.h"

namespace spelling::enchant {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool ReadAll(int fd, std::string& content) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return false;
    content.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n =
            pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;  // the file shrank meanwhile
        done += static_cast<size_t>(n);
    }
    content.resize(done);
    return true;
}

bool WriteAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n =
            pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return ftruncate(fd, static_cast<off_t>(content.size())) == 0;
}

}  // namespace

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

Status ForgetWords(const std::string& path, const WordSet& words, bool& changed) {
    changed = false;
    if (words.empty())
        return kOk;
    // Closing the file releases the lock.
    const platform::Descriptor file(open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.get() < 0)
        return errno == ENOENT ? kOk : kFail;
    while (flock(file.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return kFail;
    std::string content;
    if (!ReadAll(file.get(), content))
        return kFail;
    size_t dropped = 0;
    const std::string kept = WithoutWords(content, words, dropped);
    if (dropped == 0)
        return kOk;
    if (!WriteAll(file.get(), kept))
        return kFail;
    changed = true;
    return kOk;
}

}  // namespace spelling::enchant

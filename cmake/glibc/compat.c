/* What a program linked against the stub C libraries (stubs.awk) needs that
 * the oldest supported C library does not export, defined here in terms of
 * what it does export. Compiled with hidden visibility: nothing here is
 * exported, every reference binds inside the binary.
 *
 * - stat and its relatives are functions of the C library only since 2.33;
 *   before, the headers made them calls of __xstat and its relatives.
 * - __libc_single_threaded (2.32) tells the C++ library that no second
 *   thread exists, so that it may skip atomic operations. 0 ("maybe more
 *   than one thread") is always correct: atomics stay on.
 * - getentropy (2.25) and arc4random (2.36), which the C++ library's
 *   random_device draws on, read the kernel's random source directly.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
#define QUARN_STAT_VERSION 1
#elif defined(__aarch64__)
#define QUARN_STAT_VERSION 0
#else
#error "the stat version of this architecture is not known"
#endif

extern int __xstat(int version, const char* path, struct stat* buf);
extern int __lxstat(int version, const char* path, struct stat* buf);
extern int __fxstat(int version, int fd, struct stat* buf);
extern int __fxstatat(int version, int dirfd, const char* path, struct stat* buf, int flags);

int stat(const char* path, struct stat* buf) {
    return __xstat(QUARN_STAT_VERSION, path, buf);
}

int lstat(const char* path, struct stat* buf) {
    return __lxstat(QUARN_STAT_VERSION, path, buf);
}

int fstat(int fd, struct stat* buf) {
    return __fxstat(QUARN_STAT_VERSION, fd, buf);
}

int fstatat(int dirfd, const char* path, struct stat* buf, int flags) {
    return __fxstatat(QUARN_STAT_VERSION, dirfd, path, buf, flags);
}

/* On 64-bit systems struct stat64 is struct stat. */
int stat64(const char* path, struct stat64* buf) {
    return stat(path, (struct stat*)buf);
}

int lstat64(const char* path, struct stat64* buf) {
    return lstat(path, (struct stat*)buf);
}

int fstat64(int fd, struct stat64* buf) {
    return fstat(fd, (struct stat*)buf);
}

int fstatat64(int dirfd, const char* path, struct stat64* buf, int flags) {
    return fstatat(dirfd, path, (struct stat*)buf, flags);
}

char __libc_single_threaded = 0;

int getentropy(void* buffer, size_t length) {
    if (length > 256) {
        errno = EIO;
        return -1;
    }
    unsigned char* out = buffer;
    while (length > 0) {
        const long got = syscall(SYS_getrandom, out, length, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        out += got;
        length -= (size_t)got;
    }
    return 0;
}

uint32_t arc4random(void) {
    uint32_t value;
    if (getentropy(&value, sizeof value) != 0)
        abort(); /* arc4random cannot fail: without a random source there is no answer */
    return value;
}

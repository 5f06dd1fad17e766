/*
 * Finds the path of the running program by reading the /proc/self/exe link, unless a test has set
 * another path. The override is checked first and copied under its lock. A failure gives an empty
 * path with an errno value.
 */
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/executable_path.h"

namespace platform {

namespace {

std::mutex overrideLock;
std::string& Override() {
    static std::string path;
    return path;
}

}  // namespace

ExecutablePathAnswer ExecutablePath() {
    {
        const std::lock_guard guard(overrideLock);
        if (!Override().empty())
            return {Override(), 0};
    }
    // readlink does not say whether it cut the path: grow until it fits.
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {{}, errno};
        // A completely filled buffer may hold a cut path, so only a shorter result counts as
        // whole.
        if (static_cast<size_t>(n) < buffer.size())
            return {std::string(buffer.data(), static_cast<size_t>(n)), 0};
        // The size doubles from 4096 up to 1048576 bytes, and a path that fills even that is
        // refused.
        if (buffer.size() >= (1u << 20))
            return {{}, ENAMETOOLONG};
        buffer.resize(buffer.size() * 2);
    }
}

void SetExecutablePathForTesting(std::string path) {
    const std::lock_guard guard(overrideLock);
    Override() = std::move(path);
}

}  // namespace platform

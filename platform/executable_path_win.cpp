#include <windows.h>

#include <mutex>

#include "platform/executable_path.h"
#include "platform/utf16_win.h"

namespace platform {

namespace {

constexpr DWORD kExecutablePathUnits = 2000;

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
    const ModulePath exe = GetModulePath(nullptr, kExecutablePathUnits);
    return {Narrow(exe.path), static_cast<int>(exe.error)};
}

void SetExecutablePathForTesting(std::string path) {
    const std::lock_guard guard(overrideLock);
    Override() = std::move(path);
}

}  // namespace platform

/*
 * Gets the path from GetModulePath with a null module and 2000 units, and returns it narrowed with
 * the error code.
 */
#include <windows.h>

#include "platform/executable_path.h"
#include "platform/utf16_win.h"

namespace platform {

namespace {

constexpr DWORD kExecutablePathUnits = 2000;

}  // namespace

ExecutablePathAnswer SystemExecutablePath() {
    const ModulePath exe = GetModulePath(nullptr, kExecutablePathUnits);
    return {Narrow(exe.path), static_cast<int>(exe.error)};
}

}  // namespace platform

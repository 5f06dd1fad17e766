#include <windows.h>

#include <algorithm>

#include "tests/support/platform_expect.h"
#include "tests/support/windows/process.h"

namespace testing_support {

std::string ExpectedProcessorType() {
    return "Intel (Windows)";
}

// The full path the system gives the file (a drive letter first; under Wine
// the build machine's root is drive Z:), with forward slashes.
std::string ExpectedFileAddress(const std::string& path) {
    wchar_t full[MAX_PATH + 1];
    const DWORD n = GetFullPathNameW(Widen(path).c_str(), MAX_PATH + 1, full, nullptr);
    std::string address = "file:";
    if (n == 0 || n > MAX_PATH)
        return address;
    if (full[0] != L'\\')
        address += '/';
    for (DWORD i = 0; i < n; ++i)
        address += full[i] == L'\\' ? '/' : static_cast<char>(full[i]);
    return address;
}

bool HasPosixPermissions() {
    return false;
}

bool HostCollatesWithIcu() {
    return false;
}

}  // namespace testing_support

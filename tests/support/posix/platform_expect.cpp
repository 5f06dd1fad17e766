#include <sys/utsname.h>

#include <filesystem>

#include "tests/support/platform_expect.h"

namespace testing_support {

std::string ExpectedProcessorType() {
    utsname name{};
    uname(&name);
    const std::string machine = name.machine;
    return machine == "x86_64" ? "Intel (Linux)" : machine == "aarch64" ? "ARM (Linux)" : machine;
}

std::string ExpectedFileAddress(const std::string& path) {
    return "file:" + std::filesystem::canonical(path).string();
}

bool HasPosixPermissions() {
    return true;
}

bool HostCollatesWithIcu() {
    return true;
}

}  // namespace testing_support

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/self.h"

namespace quarn {
namespace {

// Set in the environment of the restarted quarn so it does not restart again.
constexpr char kLegacyMarker[] = "QUARN_LEGACY_HOST_ACTIVE";

}  // namespace

std::string executablePath() {
    std::vector<char> buffer(4096);
    while (true) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            throw std::runtime_error(std::string("cannot find quarn's own path: ") +
                                     std::strerror(errno));
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
}

void switchToLegacyHost(char** argv) {
    if (std::getenv(kLegacyMarker) != nullptr) {
        return;
    }
    const std::string self = executablePath();
    std::string path = self.substr(0, self.rfind('/')) + "/legacy";
    if (const char* old = std::getenv("LD_LIBRARY_PATH"); old != nullptr && *old != '\0') {
        path += ':';
        path += old;
    }
    setenv("LD_LIBRARY_PATH", path.c_str(), 1);
    setenv(kLegacyMarker, "1", 1);
    execv(self.c_str(), argv);
    throw std::runtime_error("cannot restart quarn on the legacy host library: " +
                             std::string(std::strerror(errno)));
}

}  // namespace quarn

namespace quarn {

bool stdinIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

}  // namespace quarn

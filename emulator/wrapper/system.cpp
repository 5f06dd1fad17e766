// What every platform reads from the system the same way.
#include "emulator/wrapper/system.h"

#include <cstdlib>

namespace emu::detail::system {

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace emu::detail::system

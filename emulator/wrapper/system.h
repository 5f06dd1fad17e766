// What the host's Get functions and clocks read from the operating system:
// one source per platform (posix/system.cpp, windows/system.cpp).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace emu::detail::system {

// The prefix of the host's own paths on this platform ("filelinux:",
// "filewin:") and the number Get ( SystemPlatform ) answers.
std::u16string_view PathPrefix();
int PlatformNumber();

// The environment's folders and names, in UTF-8; empty when unset.
std::string HomeFolder();
std::string TemporaryFolder();
std::string PreferencesFolder();
std::string UserName();
// The system drive as a host path ("/C:/"; "/" where there are no drives).
std::string SystemDrive();
// The operating system's version text.
std::string SystemVersion();

// The broken-down local time of a moment.
std::tm LocalTime(std::time_t seconds);

// An environment variable's value, empty when unset.
std::string EnvironmentVariable(const char* name);

}  // namespace emu::detail::system

// What the host reads from a POSIX system: the environment's folders, uname
// for the version, localtime_r for the clock.
#include <sys/utsname.h>

#include "emulator/wrapper/system.h"

namespace emu::detail::system {

std::u16string_view PathPrefix() {
    return u"filelinux:";
}

int PlatformNumber() {
    return 5;
}

std::string HomeFolder() {
    return EnvironmentVariable("HOME");
}

std::string TemporaryFolder() {
    std::string t = EnvironmentVariable("TMPDIR");
    return t.empty() ? "/tmp" : t;
}

std::string PreferencesFolder() {
    return HomeFolder() + "/.config";
}

std::string UserName() {
    return EnvironmentVariable("USER");
}

std::string SystemDrive() {
    return "/";
}

std::string SystemVersion() {
    utsname name{};
    return uname(&name) == 0 ? name.release : "";
}

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace emu::detail::system

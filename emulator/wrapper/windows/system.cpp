// What the host reads from Windows: the environment's folders and names,
// localtime_s for the clock.
#include "emulator/wrapper/system.h"

namespace emu::detail::system {

std::u16string_view PathPrefix() {
    return u"filewin:";
}

int PlatformNumber() {
    return -2;
}

std::string HomeFolder() {
    return EnvironmentVariable("USERPROFILE");
}

std::string TemporaryFolder() {
    std::string t = EnvironmentVariable("TEMP");
    return t.empty() ? "C:\\Windows\\Temp" : t;
}

std::string PreferencesFolder() {
    return EnvironmentVariable("APPDATA");
}

std::string UserName() {
    return EnvironmentVariable("USERNAME");
}

std::string SystemDrive() {
    return "/" + EnvironmentVariable("SystemDrive") + "/";
}

std::string SystemVersion() {
    return "10.0";
}

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

}  // namespace emu::detail::system

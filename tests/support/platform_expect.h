// The answers of the plug-in and of the system that differ by platform, as
// the tests expect them.  One source per platform.
#pragma once

#include <string>

namespace testing_support {

// The processor line of "-showplugininfo": "Intel (Linux)", "ARM (Linux)",
// "Intel (Windows)".
std::string ExpectedProcessorType();

// The file address "-getplugininstallpath" gives for the plug-in file at
// `path` (a path as the build names it): "file:/opt/x.fmx" on POSIX systems,
// "file:/C:/x/QuarnText.fmx64" on Windows.
std::string ExpectedFileAddress(const std::string& path);

// Folders and files carry POSIX permission bits.
bool HasPosixPermissions();

// The host's collation is ICU's (Linux); on Windows the emulator collates
// with the system's CompareStringEx, which orders punctuation differently
// (")" before ";", where ICU puts ";" first).
bool HostCollatesWithIcu();

}  // namespace testing_support

// What a shared library asks of the system that loads it, read from its ELF
// file (64-bit, in the machine's own byte order): the libraries it needs, its
// search path, the symbol versions it needs from each library and the symbols
// it exports.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace profile_testing {

struct ElfProfile {
    std::vector<std::string> needed;  // DT_NEEDED, in order
    std::optional<std::string> runpath;
    std::optional<std::string> rpath;
    // Per needed library, the versions asked of it (GLIBC_2.34, ...), each
    // with the undefined symbols that ask for it.
    std::map<std::string, std::map<std::string, std::set<std::string>>> versionsNeeded;
    // Defined dynamic symbols of global or weak binding.
    std::set<std::string> exported;
};

// The file's profile; empty with `error` set when it is no ELF shared object
// this reader understands.
ElfProfile ReadElfProfile(const std::string& path, std::string& error);

// "GLIBC_2.35" -> {2, 35}; empty for a version name of another form
// ("GLIBC_PRIVATE", "GCC_3.0").
std::vector<int> GlibcVersion(const std::string& name);

}  // namespace profile_testing

// The Linux binaries' profile as a system loader sees it. The plug-in must
// load on the oldest supported server system (CentOS Linux 7, GNU C library
// 2.17) with nothing installed but the C library (libpthread and libdl
// included), libm, libgcc_s and the host's libFMWrapper.so, and show the
// host's process one symbol only. A portable build's quarn and host library
// ask no more of the system than the plug-in does.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/profile/elf_profile.h"

namespace {

using profile_testing::ElfProfile;
using profile_testing::GlibcVersion;
using profile_testing::ReadElfProfile;

const std::vector<int> kNewestGlibc = profile_testing::GlibcVersion("GLIBC_" QUARN_GLIBC_BASELINE);

// The libraries a server system always has, besides the host's own.
bool AllowedLibrary(const std::string& soname) {
    static const std::set<std::string> kAllowed = {
        "libc.so.6",     "libm.so.6",       "libpthread.so.0",      "libdl.so.2",
        "libgcc_s.so.1", "libFMWrapper.so", "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1"};
    return kAllowed.count(soname) != 0;
}

// Every symbol version asked of the C library (and of libm and the dynamic
// loader, which carry its versions) that is newer than the baseline or not a
// numbered version at all, with the symbols that ask for it.
std::vector<std::string> TooNewVersions(const ElfProfile& profile) {
    std::vector<std::string> found;
    for (const auto& [library, versions] : profile.versionsNeeded) {
        for (const auto& [version, symbols] : versions) {
            if (version.rfind("GLIBC_", 0) != 0)
                continue;  // libgcc_s's own versions (GCC_3.0, ...)
            const std::vector<int> number = GlibcVersion(version);
            if (!number.empty() && number <= kNewestGlibc)
                continue;
            std::string line = library + " " + version + ":";
            for (const std::string& s : symbols)
                line += " " + s;
            found.push_back(line);
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += s + "\n";
    return out;
}

// The binaries that must load on the oldest supported system.
std::vector<std::string> PortableBinaries() {
    std::vector<std::string> binaries{QUARN_PLUGIN};
    if (QUARN_PORTABLE) {
        binaries.push_back(QUARN_EXE);
        binaries.push_back(QUARN_FMWRAPPER);
    }
    return binaries;
}

class BinaryProfile : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (QUARN_SANITIZED)
            GTEST_SKIP() << "a sanitizer build's binaries need the sanitizer runtimes; the "
                            "profile is checked on the dev and release builds";
        std::string error;
        profile_ = ReadElfProfile(GetParam(), error);
        ASSERT_TRUE(error.empty()) << error;
    }
    ElfProfile profile_;
};

TEST_P(BinaryProfile, NeedsOnlyTheCLibraryLibgccAndTheHostsLibrary) {
    std::vector<std::string> others;
    for (const std::string& soname : profile_.needed)
        if (!AllowedLibrary(soname))
            others.push_back(soname);
    EXPECT_TRUE(others.empty()) << "libraries a bare server may lack:\n" << Joined(others);
}

TEST_P(BinaryProfile, AsksNoCLibraryVersionNewerThanTheOldestServerSystemHas) {
    EXPECT_FALSE(profile_.versionsNeeded.empty());
    const std::vector<std::string> tooNew = TooNewVersions(profile_);
    EXPECT_TRUE(tooNew.empty()) << "newer than GLIBC_" QUARN_GLIBC_BASELINE ":\n" << Joined(tooNew);
}

INSTANTIATE_TEST_SUITE_P(Portable, BinaryProfile, testing::ValuesIn(PortableBinaries()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             const std::string name =
                                 info.param.substr(info.param.find_last_of('/') + 1);
                             if (name.rfind("QuarnText", 0) == 0)
                                 return std::string("Plugin");
                             return name.rfind("quarn", 0) == 0 ? std::string("Quarn")
                                                                : std::string("HostLibrary");
                         });

class PluginProfile : public testing::Test {
protected:
    void SetUp() override {
        if (QUARN_SANITIZED)
            GTEST_SKIP() << "a sanitizer build's plug-in needs the sanitizer runtimes; the "
                            "profile is checked on the dev and release builds";
        std::string error;
        profile_ = ReadElfProfile(QUARN_PLUGIN, error);
        ASSERT_TRUE(error.empty()) << error;
    }
    ElfProfile profile_;
};

TEST_F(PluginProfile, NeedsTheHostsLibrary) {
    EXPECT_NE(std::find(profile_.needed.begin(), profile_.needed.end(), "libFMWrapper.so"),
              profile_.needed.end());
}

TEST_F(PluginProfile, HasNoLibrarySearchPath) {
    EXPECT_FALSE(profile_.runpath.has_value()) << "RUNPATH " << profile_.runpath.value_or("");
    EXPECT_FALSE(profile_.rpath.has_value()) << "RPATH " << profile_.rpath.value_or("");
}

TEST_F(PluginProfile, ExportsTheEntryPointAlone) {
    EXPECT_EQ(profile_.exported, std::set<std::string>{"FMExternCallProc"});
}

// The same reader on the host emulator, which exports the host's functions
// and (unless built portable) links ICU, sees what the plug-in must not
// have: the checks above would catch it.
TEST(ElfProfileReader, SeesWhatTheEmulatorNeedsAndExports) {
    std::string error;
    const ElfProfile emulator = ReadElfProfile(QUARN_FMWRAPPER, error);
    ASSERT_TRUE(error.empty()) << error;
    if (!QUARN_PORTABLE) {
        EXPECT_TRUE(
            std::any_of(emulator.needed.begin(), emulator.needed.end(),
                        [](const std::string& s) { return s.rfind("libicuuc.so.", 0) == 0; }))
            << Joined(emulator.needed);
        EXPECT_TRUE(std::any_of(emulator.needed.begin(), emulator.needed.end(),
                                [](const std::string& s) { return !AllowedLibrary(s); }));
    }
    EXPECT_GT(emulator.exported.count("FM_Text_Constructor1"), 0u);
    EXPECT_EQ(emulator.versionsNeeded.count("libc.so.6"), 1u);
}

TEST(ElfProfileReader, GlibcVersionNumbers) {
    EXPECT_EQ(GlibcVersion("GLIBC_2.2.5"), (std::vector<int>{2, 2, 5}));
    EXPECT_EQ(GlibcVersion("GLIBC_2.36"), (std::vector<int>{2, 36}));
    EXPECT_TRUE(GlibcVersion("GLIBC_PRIVATE").empty());
    EXPECT_TRUE(GlibcVersion("GCC_3.0").empty());
    EXPECT_LT(GlibcVersion("GLIBC_2.9"), GlibcVersion("GLIBC_2.17"));
    EXPECT_LT(GlibcVersion("GLIBC_2.17"), GlibcVersion("GLIBC_2.17.1"));
}

}  // namespace

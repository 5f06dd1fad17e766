// quarn and the plug-in in a root folder that holds only what quarn and the
// host emulator need (their libraries as the system's loader finds them, the
// emulator's ICU among them) and no Enchant and no xcb: a bare server.  The
// plug-in loads, its line, sort, XML, sum-text and version functions answer
// as usual, spelling and the clipboard answer "unavailable".
//
// The root is entered with chroot: directly when the test runs as root (as
// in CI), otherwise inside a new user namespace.  Where neither is allowed
// the test is skipped, saying why.
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/profile/quarn_answers.h"
#include "tests/support/posix/run_program.h"

namespace {

namespace fs = std::filesystem;

// The exit status of a child that could not enter the root.
constexpr int kNoRoot = 120;
// Where quarn, the emulator and the plug-in lie inside the root.
const std::string kApp = "/app";

bool WriteFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// In the child: enters `root` as its new "/".  kNoRoot (and why, on standard
// error) when the system does not allow it.
int EnterRoot(const std::string& root) {
    const auto refuse = [](const char* what) {
        std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
        return kNoRoot;
    };
    if (geteuid() != 0) {
        const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER) != 0)
            return refuse("unshare(CLONE_NEWUSER)");
        if (!WriteFile("/proc/self/setgroups", "deny") ||
            !WriteFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return refuse("mapping the user into the namespace");
    }
    if (chroot(root.c_str()) != 0)
        return refuse("chroot");
    if (chdir("/") != 0)
        return refuse("chdir");
    return 0;
}

// The files `ldd` lists for the ELF file (the libraries it needs, the
// dynamic loader included), with the environment's library path.
std::vector<std::string> LibrariesOf(const std::string& file, const std::string& libraryPath) {
    const testing_support::QuarnRun run = testing_support::RunProgram({"ldd", file}, "", [&] {
        setenv("LD_LIBRARY_PATH", libraryPath.c_str(), 1);
        return 0;
    });
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<std::string> paths;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // "\tlibc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x...)" or
        // "\t/lib64/ld-linux-x86-64.so.2 (0x...)"; "linux-vdso.so.1 (0x...)" is no file.
        EXPECT_EQ(line.find("not found"), std::string::npos) << file << ": " << line;
        const size_t arrow = line.find("=> ");
        const size_t start = arrow != std::string::npos ? arrow + 3 : line.find('/');
        if (start == std::string::npos || start >= line.size() || line[start] != '/')
            continue;
        paths.push_back(line.substr(start, line.find(' ', start) - start));
    }
    return paths;
}

class MinimalRoot : public testing::Test {
protected:
    void SetUp() override {
        if (QUARN_SANITIZED)
            GTEST_SKIP() << "a sanitizer build's runtimes need /proc, which the minimal root "
                            "lacks; the test runs on the dev and release builds";
        std::string pattern = (fs::temp_directory_path() / "quarn-root-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty())
            fs::remove_all(root_, ec);
    }

    // Copies the file's content to the same path inside the root.
    void Place(const fs::path& from, const std::string& to) {
        const fs::path target = root_ / fs::path(to).relative_path();
        fs::create_directories(target.parent_path());
        fs::copy_file(from, target, fs::copy_options::overwrite_existing);
        placed_.insert(target.filename().string());
        folders_.insert(fs::path(to).parent_path().string());
    }

    // quarn, the emulator and the plug-in in /app, and every library they
    // need at the path the system's loader found it.
    void Build() {
        const fs::path build = fs::path(QUARN_FMWRAPPER).parent_path();
        Place(testing_support::QuarnPath(), kApp + "/quarn");
        Place(QUARN_FMWRAPPER, kApp + "/libFMWrapper.so");
        Place(QUARN_PLUGIN, kApp + "/QuarnText.fmx");
        for (const std::string& file : {testing_support::QuarnPath(), std::string(QUARN_FMWRAPPER),
                                        std::string(QUARN_PLUGIN)})
            for (const std::string& library : LibrariesOf(file, build.string()))
                if (fs::path(library).parent_path() != build)
                    Place(library, library);
        fs::create_directories(root_ / "tmp");
    }

    bool Holds(const std::string& part) const {
        for (const std::string& name : placed_)
            if (name.find(part) != std::string::npos)
                return true;
        return false;
    }

    testing_support::QuarnRun RunInRoot(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{kApp + "/quarn"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string libraryPath = kApp;
        for (const std::string& folder : folders_)
            libraryPath += ":" + folder;
        const std::string root = root_.string();
        return testing_support::RunProgram(argv, "", [&] {
            const int entered = EnterRoot(root);
            if (entered != 0)
                return entered;
            clearenv();
            setenv("LD_LIBRARY_PATH", libraryPath.c_str(), 1);
            setenv("HOME", "/tmp", 1);
            setenv("DISPLAY", ":0", 1);  // no xcb to reach it with
            return 0;
        });
    }

    fs::path root_;
    std::set<std::string> placed_;   // file names in the root
    std::set<std::string> folders_;  // folders holding them, as seen inside the root
};

TEST_F(MinimalRoot, PluginLoadsAndOnlySpellingAndClipboardAreUnavailable) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // What the root holds: the emulator's ICU, no Enchant, no xcb.
    EXPECT_TRUE(Holds("libicuuc.so."));
    EXPECT_FALSE(Holds("enchant"));
    EXPECT_FALSE(Holds("libxcb"));

    const auto& rows = profile_testing::UnavailableServicesRows();
    const testing_support::QuarnRun run =
        RunInRoot(profile_testing::EvalArguments(kApp + "/QuarnText.fmx", rows));
    if (run.exitCode == kNoRoot)
        GTEST_SKIP() << "this system lets the test enter no minimal root: " << run.err;
    profile_testing::ExpectAnswers(run, rows);
}

}  // namespace

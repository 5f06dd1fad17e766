// The tree's quarn on Windows: a copy of quarn.exe with the host library
// FMWrapper.dll beside it (Windows loads a program's DLLs from its folder),
// run with TMP and TEMP in the tree.  Paths use backslashes, so the
// executable's path that the log walks is the system's own form.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "tests/services/log/quarn_tree.h"
#include "tests/support/windows/process.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

QuarnTree::QuarnTree(std::string_view executableFolder) {
    static std::atomic<unsigned> made{0};
    const fs::path temp = fs::temp_directory_path();
    for (;;) {
        const fs::path candidate = temp / ("quarn-tree-" + std::to_string(GetCurrentProcessId()) +
                                           "-" + std::to_string(made++));
        if (fs::create_directory(candidate)) {
            root_ = Backslashed(candidate.string());
            break;
        }
    }
    const std::string folder = Backslashed(path(executableFolder));
    fs::create_directories(folder);
    fs::create_directories(path("tmp"));
    exe_ = folder + "\\quarn.exe";
    const fs::path built = QuarnPath();
    fs::copy_file(built, exe_);
    fs::copy_file(built.parent_path() / "FMWrapper.dll", folder + "\\FMWrapper.dll");
}

QuarnRun QuarnTree::run(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {args.at(0), "--plugin", PluginPath()};
    all.insert(all.end(), args.begin() + 1, args.end());
    const std::string tmp = Backslashed(path("tmp"));
    return RunProcess(exe_, all, "", {{"TMP", tmp}, {"TEMP", tmp}});
}

}  // namespace testing_support

// The tree's quarn on POSIX systems: a copy of the executable (it finds the
// host library through its run path), run with TMPDIR in the tree.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/services/log/quarn_tree.h"
#include "tests/support/posix/run_program.h"

namespace testing_support {

namespace fs = std::filesystem;

QuarnTree::QuarnTree(std::string_view executableFolder) {
    std::string pattern = (fs::temp_directory_path() / "quarn-tree-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    root_ = pattern;
    fs::create_directories(path(executableFolder));
    fs::create_directories(path("tmp"));
    exe_ = path(executableFolder) + "/quarn";
    fs::copy_file(QuarnPath(), exe_);
    fs::permissions(exe_, fs::perms::owner_all, fs::perm_options::add);
}

QuarnRun QuarnTree::run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = ProgramCommand(exe_);
    argv.insert(argv.end(), {args.at(0), "--plugin", PluginPath()});
    argv.insert(argv.end(), args.begin() + 1, args.end());
    const std::string tmp = path("tmp");
    return RunProgram(argv, "", [&tmp] {
        umask(022);
        return setenv("TMPDIR", tmp.c_str(), 1) == 0 ? 0 : 127;
    });
}

}  // namespace testing_support

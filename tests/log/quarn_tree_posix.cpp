// The tree's quarn on POSIX systems: a copy of the executable (it finds the
// host library through its run path), run with TMPDIR in the tree.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/log/quarn_tree.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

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
    const std::string outPath = path("tmp/.out"), errPath = path("tmp/.err");
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        setenv("TMPDIR", path("tmp").c_str(), 1);
        umask(022);
        std::vector<std::string> all = ProgramCommand(exe_);
        all.insert(all.end(), {args.at(0), "--plugin", PluginPath()});
        all.insert(all.end(), args.begin() + 1, args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QuarnRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

}  // namespace testing_support

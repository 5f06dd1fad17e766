#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/quarn_run.h"

namespace testing_support {

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh temporary file holding `content`; its path.
std::string TempFile(const std::string& content) {
    char name[] = "/tmp/quarn-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    if (!content.empty() && write(fd, content.data(), content.size()) < 0)
        std::abort();
    close(fd);
    return name;
}
}  // namespace

std::string QuarnPath() {
    return QUARN_EXE;
}

QuarnRun RunQuarn(const std::vector<std::string>& args, const std::string& input) {
    const std::string inPath = TempFile(input), outPath = TempFile(""), errPath = TempFile("");
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string exe = QuarnPath();
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QuarnRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

}  // namespace testing_support

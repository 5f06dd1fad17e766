#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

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

std::vector<std::string> ProgramCommand(const std::string& exe) {
    std::vector<std::string> command;
    std::istringstream emulator(QUARN_EMULATOR);
    for (std::string word; emulator >> word;)
        command.push_back(word);
    command.push_back(exe);
    return command;
}

bool QuarnCanRestart() {
    return std::string_view(QUARN_EMULATOR).empty();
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
        std::vector<std::string> all = ProgramCommand(QuarnPath());
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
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

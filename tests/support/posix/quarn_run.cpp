#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "tests/support/file.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/quarn_run.h"

namespace testing_support {

namespace {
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

std::string ShellCommand(const std::vector<std::string>& words) {
    std::string command;
    for (const std::string& word : words) {
        if (!command.empty())
            command += ' ';
        command += '\'';
        for (const char c : word)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += '\'';
    }
    return command;
}

bool QuarnCanRestart() {
    return std::string_view(QUARN_EMULATOR).empty();
}

QuarnRun RunProgram(const std::vector<std::string>& argv, const std::string& input,
                    const std::function<int()>& inChild) {
    const std::string inPath = TempFile(input), outPath = TempFile(""), errPath = TempFile("");
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (inChild)
            if (const int status = inChild(); status != 0)
                _exit(status);
        std::vector<std::string> copy = argv;
        std::vector<char*> pointers;
        for (std::string& a : copy)
            pointers.push_back(a.data());
        pointers.push_back(nullptr);
        execvp(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QuarnRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

QuarnRun RunQuarn(const std::vector<std::string>& args, const std::string& input) {
    std::vector<std::string> argv = ProgramCommand(QuarnPath());
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, input);
}

}  // namespace testing_support

// Runs the built quarn as a child process and collects what it prints.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct QuarnRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The path of the quarn executable under test (set by the build).
std::string QuarnPath();
// The command line that starts the build's program `exe`: the program alone,
// or in a cross build the emulator that runs it, then the program.
std::vector<std::string> ProgramCommand(const std::string& exe);
// Whether quarn can restart itself, as --legacy-host does.  Not under
// user-mode emulation: the restarted program is started by the system, which
// cannot run the other machine's code.
bool QuarnCanRestart();
// Runs quarn with these arguments (no shell); `input` goes to its standard input.
QuarnRun RunQuarn(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace testing_support

// Runs any program as a child process and collects what it prints (POSIX):
// what RunQuarn does for quarn, with a hook into the child.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/quarn_run.h"

namespace testing_support {

// Runs argv[0] (a path, or a name looked up in PATH) with the rest of argv;
// `input` goes to its standard input.  `inChild`, when given, runs in the
// child just before the program starts, its standard streams already in
// place (to change its root or its environment); a non-zero answer ends the
// child with that exit status instead.
// The words of a command, each quoted for the POSIX shell, separated by
// spaces: ShellCommand(ProgramCommand(QuarnPath())) starts quarn from a
// shell command line, through the emulator where the build has one.
std::string ShellCommand(const std::vector<std::string>& words);

QuarnRun RunProgram(const std::vector<std::string>& argv, const std::string& input = "",
                    const std::function<int()>& inChild = {});

}  // namespace testing_support

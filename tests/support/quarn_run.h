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
// Runs quarn with these arguments (no shell); `input` goes to its standard input.
QuarnRun RunQuarn(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace testing_support

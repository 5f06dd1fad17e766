// Windows: programs the tests start, with their standard streams in files.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/quarn_run.h"

namespace testing_support {

std::wstring Widen(const std::string& utf8);

// The command line the child's CommandLineToArgvW reads back as `args`, after
// the program itself.
std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args);

// CreateProcessW with inherited handles, tried again a few times when Wine
// refuses a new process with ERROR_INTERNAL_ERROR while its server is busy
// starting others (ctest -j).  Answers 0, or the error of the last try.
DWORD StartProcess(const std::string& program, std::wstring& commandLine, DWORD flags,
                   void* environment, STARTUPINFOW& startup, PROCESS_INFORMATION& process);

// Environment variables the child gets on top of ours (name, value).
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs the program to its end; `input` is its standard input.
QuarnRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                    const std::string& input = "", const Environment& environment = {});

}  // namespace testing_support

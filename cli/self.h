// quarn's own process: where its executable is, and the switch to the legacy
// host library.  One source per platform (self_posix.cpp).
#pragma once

#include <string>

namespace quarn {

// The absolute path of the running executable.
std::string executablePath();

// For --legacy-host: unless this process already runs on the legacy library,
// starts quarn again (same arguments) with the legacy build of the host
// library first on the library search path; returns only when it did not
// have to (already switched) and throws std::runtime_error when it could not.
void switchToLegacyHost(char** argv);

}  // namespace quarn

namespace quarn {

// Standard input is a terminal (the repl then shows a prompt).
bool stdinIsTerminal();

}  // namespace quarn

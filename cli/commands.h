// quarn's commands.  Each gives the process exit status: 0 done, 1 an
// expression failed (a function answered an error), 2 a usage, load or check
// problem, 3 standard output could not be written.
#pragma once

#include "cli/options.h"

namespace quarn {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutput = 3;

int RunEval(const Options& options, const Setup& setup);
int RunInfo(const Options& options, const Setup& setup);
int RunRepl(const Options& options, const Setup& setup);
// The locale tags --locale accepts, one a line.
int RunLocales();
// quarn's version, then the version the plug-in beside it reports.
int RunVersion();

}  // namespace quarn

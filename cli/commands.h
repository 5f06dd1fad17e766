// quarn's three commands.  Each gives the process exit status: 0 done, 1 an
// expression failed (a function answered an error), 2 a usage, load or check
// problem.
#pragma once

#include "cli/options.h"

namespace quarn {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int runEval(const Options& options, const Setup& setup);
int runInfo(const Options& options, const Setup& setup);
int runRepl(const Options& options, const Setup& setup);

}  // namespace quarn

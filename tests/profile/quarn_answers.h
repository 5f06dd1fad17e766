// The functions of every service, evaluated by one quarn session, with the
// answers they give on a system where spell checking is unavailable (no
// Enchant, or no ICU for the plug-in) and the clipboard reads as empty (no
// xcb, or no display): the other functions answer as usual.
#pragma once

#include <string>
#include <vector>

#include "tests/support/quarn_run.h"

namespace profile_testing {

struct Expected {
    std::string expr;
    std::string text;  // UTF-8, returns as "\r"
};

// The expressions and their answers, in evaluation order.
const std::vector<Expected>& UnavailableServicesRows();

// quarn's arguments to evaluate the rows with the plug-in at `pluginPath`.
std::vector<std::string> EvalArguments(const std::string& pluginPath,
                                       const std::vector<Expected>& rows);

// Checks that the run evaluated every row and gave its text with error 0.
void ExpectAnswers(const testing_support::QuarnRun& run, const std::vector<Expected>& rows);

}  // namespace profile_testing

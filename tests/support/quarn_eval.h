// `quarn eval --json` as the tests run it: one JSON object per calculation,
// a line each ("expr", "error", "set", "type", "text", "locale").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/quarn_run.h"

namespace testing_support {

// The objects of an `eval --json` output, one per line that ends in a line
// feed.  A line that is no JSON throws, which fails the calling test.
std::vector<nlohmann::json> JsonLines(std::string_view out);

struct EvalRun {
    QuarnRun run;
    std::vector<nlohmann::json> answers;
};

// Runs `quarn eval --json` followed by `args` (options, then the
// calculations, all in one quarn session) and reads its answers.
EvalRun EvalJson(const std::vector<std::string>& args);

}  // namespace testing_support

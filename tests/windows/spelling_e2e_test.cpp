// The spelling functions through quarn.exe under Wine, which has no spell
// checker factory: CoCreateInstance answers REGDB_E_CLASSNOTREG
// (0x80040154), so every answer is an error path.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/quarn_run.h"

namespace {

struct Row {
    std::string expr;
    std::string text;
};

TEST(SpellingWithoutAFactory, ErrorPathsEndToEnd) {
    const Row rows[] = {
        {"Zelvo_GetSpellingLanguages ( \"\" )", "$$-2147221164"},
        // Checking reports a failing session as no error found.
        {"Zelvo_CheckSpelling ( \"\" ; \"helo wrld\" ; \"en-US\" )", ""},
        {"Zelvo_CheckSpelling ( \"\" ; \"helo wrld\" )", ""},
        {"Zelvo_LearnSpelling ( \"\" ; \"quarn\" )", "$$-2147221164"},
        {"Zelvo_UnlearnSpelling ( \"\" ; \"quarn\" )", "$$-4221"},
        // Without a session the list is only kept.
        {"Zelvo_SetSpellingIgnoreList ( \"\" ; \"a¶b\" )", "0"},
    };
    std::vector<std::string> args = {"eval", "--json"};
    for (const Row& row : rows)
        args.push_back(row.expr);
    const auto run = testing_support::RunQuarn(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t at = 0;
    for (const Row& row : rows) {
        const size_t end = run.out.find('\n', at);
        ASSERT_NE(end, std::string::npos) << row.expr;
        const auto answer = nlohmann::json::parse(run.out.substr(at, end - at));
        EXPECT_EQ(answer.value("text", "?"), row.text) << row.expr;
        at = end + 1;
    }
}

}  // namespace

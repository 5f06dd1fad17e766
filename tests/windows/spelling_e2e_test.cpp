// The spelling functions through quarn.exe under Wine, which has no spell
// checker factory: CoCreateInstance answers REGDB_E_CLASSNOTREG
// (0x80040154), so every answer is an error path.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/quarn_eval.h"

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
    std::vector<std::string> exprs;
    for (const Row& row : rows)
        exprs.push_back(row.expr);
    const testing_support::EvalRun eval = testing_support::EvalJson(exprs);
    ASSERT_EQ(eval.run.exitCode, 0) << eval.run.err;
    ASSERT_EQ(eval.answers.size(), std::size(rows)) << eval.run.out;
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(eval.answers[i].value("text", "?"), rows[i].text) << rows[i].expr;
}

}  // namespace

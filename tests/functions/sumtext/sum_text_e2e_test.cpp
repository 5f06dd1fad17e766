// The sum-text protocol through quarn: every step of several runs in one
// quarn session (one plug-in load), each row the expected JSON answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/quarn_eval.h"

namespace {

struct Row {
    const char* expr;
    bool set;
    const char* type;
    const char* text;
};

// A freshly loaded plug-in: the first run is 4201, so the first collect
// answers 420100 + instance.
const std::vector<Row> kRows = {
    {"Zelvo_SumTextStart ( \", \" ; 1 )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"a\" )", true, "number", "420101"},
    {"Zelvo_SumTextCalc ( \"\" )", true, "number", "420101"},
    {"Zelvo_SumTextCalc ( \"b\" )", true, "number", "420101"},
    {"Zelvo_SumTextResult ( 420101 )", true, "text", "a, b"},
    {"Zelvo_SumTextResult ( 420101 )", true, "text", "a, b"},  // cached
    // A later run with an empty separator: "|" joins.
    {"Zelvo_SumTextStart ( \"\" ; 2 )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"x\" )", true, "number", "420202"},
    {"Zelvo_SumTextCalc ( \"y\" )", true, "number", "420202"},
    {"Zelvo_SumTextResult ( 420202 )", true, "text", "x|y"},
    // -NoSeparator anywhere in the separator, any case.
    {"Zelvo_SumTextStart ( \"x-NOSEPARATORx\" ; 3 )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"p\" )", true, "number", "420303"},
    {"Zelvo_SumTextCalc ( \"q\" )", true, "number", "420303"},
    {"Zelvo_SumTextResult ( \"420303\" )", true, "text", "pq"},
    // Instances above 20 have no cache entry.
    {"Zelvo_SumTextStart ( \";\" ; 25 )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"z\" )", true, "number", "420425"},
    {"Zelvo_SumTextResult ( 420425 )", true, "text", "$$-50"},
    {"Zelvo_SumTextResult ( 0 )", true, "text", "$$-50"},
    // A negative instance is 0; a result without a run number answers the
    // (emptied) cache and leaves the text for a later call.
    {"Zelvo_SumTextStart ( \";\" ; -5 )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"k\" )", true, "number", "420500"},
    {"Zelvo_SumTextResult ( \"\" )", true, "text", ""},
    {"Zelvo_SumTextResult ( 420500 )", true, "text", "k"},
    // One parameter: simple mode, any number, nothing the second time.
    {"Zelvo_SumTextStart ( \"+\" )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"m\" )", true, "number", "420600"},
    {"Zelvo_SumTextCalc ( \"n\" )", true, "number", "420600"},
    {"Zelvo_SumTextResult ( 7 )", true, "text", "m+n"},
    {"Zelvo_SumTextResult ( 7 )", false, "text", ""},
    // No run open: the number is answered, nothing is collected.
    {"Zelvo_SumTextCalc ( \"lost\" )", true, "number", "420600"},
    // A later run of instance 1 replaces its cache; the older number then
    // answers the newer text.
    {"Zelvo_SumTextStart ( \",\" ; 1 )", true, "text", "0"},
    {"Zelvo_SumTextCalc ( \"later\" )", true, "number", "420701"},
    {"Zelvo_SumTextResult ( 420701 )", true, "text", "later"},
    {"Zelvo_SumTextResult ( 420101 )", true, "text", "later"},
};

TEST(SumTextEndToEnd, ProtocolInOneQuarnSession) {
    std::vector<std::string> exprs;
    for (const Row& r : kRows)
        exprs.emplace_back(r.expr);
    const testing_support::EvalRun eval = testing_support::EvalJson(exprs);
    ASSERT_EQ(eval.run.exitCode, 0) << eval.run.err;
    const std::vector<nlohmann::json>& lines = eval.answers;
    ASSERT_EQ(lines.size(), kRows.size()) << eval.run.out;
    for (size_t i = 0; i < kRows.size(); ++i) {
        SCOPED_TRACE(kRows[i].expr);
        EXPECT_EQ(lines[i]["error"], 0);
        EXPECT_EQ(lines[i]["set"], kRows[i].set);
        if (kRows[i].set) {
            EXPECT_EQ(lines[i]["type"], kRows[i].type);
            EXPECT_EQ(lines[i]["text"], kRows[i].text);
        }
    }
}

}  // namespace

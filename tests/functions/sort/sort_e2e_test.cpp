// Zelvo_SortLines end to end: quarn loads the plug-in through the emulator and
// evaluates each row; its --json output gives error, set and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/platform_expect.h"
#include "tests/support/quarn_eval.h"

namespace {

using testing_support::EvalJson;
using testing_support::EvalRun;

struct Row {
    std::string expr;
    std::string text;  // UTF-8, returns as \r
    bool set = true;
};

// Evaluates all rows in one quarn session and checks each.
void ExpectRows(const std::vector<Row>& rows, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = options;
    for (const Row& row : rows)
        args.push_back(row.expr);
    const EvalRun eval = EvalJson(args);
    ASSERT_EQ(eval.run.exitCode, 0) << eval.run.err;
    ASSERT_EQ(eval.answers.size(), rows.size()) << eval.run.out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const nlohmann::json& json = eval.answers[i];
        EXPECT_EQ(json["error"], 0) << row.expr;
        EXPECT_EQ(json["set"], row.set) << row.expr;
        EXPECT_EQ(json["type"], "text") << row.expr;
        if (row.set) {
            EXPECT_EQ(json["text"], row.text) << row.expr;
        }
    }
}

TEST(SortLinesEndToEnd, TableOrderAndSwitches) {
    ExpectRows({
        {R"(Zelvo_SortLines ( "" ; "b¶a¶c" ))", "a\rb\rc"},
        {R"(Zelvo_SortLines ( "-desc" ; "b¶a¶c" ))", "c\rb\ra"},
        {R"(Zelvo_SortLines ( "-ReturnAtEnd" ; "b¶a¶c" ))", "a\rb\rc\r"},
        {R"(Zelvo_SortLines ( "" ; "a¶B¶A¶b" ))", "A\ra\rB\rb"},
        {R"(Zelvo_SortLines ( "" ; "ab¶a" ))", "a\rab"},
        {R"(Zelvo_SortLines ( "" ; "a¶ab" ))", "a\rab"},
        {R"(Zelvo_SortLines ( "-desc" ; "a¶ab" ))", "ab\ra"},
        {R"(Zelvo_SortLines ( "" ; "10¶9¶1" ))", "1\r10\r9"},
        {R"(Zelvo_SortLines ( "" ; "2¶" & Char ( 189 ) & "¶10¶1" ))", "1\r10\r\u00BD\r2"},
        {R"(Zelvo_SortLines ( "" ; "f¶é¶e" ))", "e\r\u00E9\rf"},
        {R"(Zelvo_SortLines ( "" ; "z¶1¶ a¶A" ))", " a\r1\rA\rz"},
        {R"(Zelvo_SortLines ( "" ; "b¶¶a¶" ))", "a\rb"},
        {R"(Zelvo_SortLines ( "" ; "a¶b¶a" ))", "a\ra\rb"},
        {R"(Zelvo_SortLines ( "" ; "¶¶¶" ))", ""},
        {R"(Zelvo_SortLines ( "-ReturnAtEnd" ; "¶¶" ))", ""},
        {R"(Zelvo_SortLines ( "-desc" ))", "-desc"},
        {R"(Zelvo_SortLines ( "b¶a" ))", "a\rb"},
        {R"(Zelvo_SortLines ( "" ; "" ))", "", false},
        {R"(Zelvo_SortLines ( "" ))", "", false},
    });
}

TEST(SortLinesEndToEnd, TableOrderAboveThousandAsTheHostAnswers) {
    // Two one-character lines, each pair in both orders, and the host's own
    // answer to "first > second" in the same session: the line with the
    // character the host finds greater comes second.
    const std::pair<std::string, std::string> pairs[] = {
        {"%", "\u201C"}, {"I", "\u2148"}, {"-", "\u2014"}, {",", "\u3001"}};
    std::vector<std::string> args;
    for (const auto& [a, b] : pairs) {
        args.push_back("Zelvo_SortLines ( \"" + a + "\u00B6" + b + "\" )");
        args.push_back("Zelvo_SortLines ( \"" + b + "\u00B6" + a + "\" )");
        args.push_back("\"" + a + "\" > \"" + b + "\"");
    }
    const EvalRun eval = EvalJson(args);
    ASSERT_EQ(eval.run.exitCode, 0) << eval.run.err;
    const std::vector<nlohmann::json>& out = eval.answers;
    ASSERT_EQ(out.size(), 3 * std::size(pairs));
    for (size_t i = 0; i < std::size(pairs); ++i) {
        const auto& [a, b] = pairs[i];
        const std::string expected = out[3 * i + 2]["text"] == "1" ? b + "\r" + a : a + "\r" + b;
        EXPECT_EQ(out[3 * i]["text"], expected) << a << " " << b;
        EXPECT_EQ(out[3 * i + 1]["text"], expected) << a << " " << b;
    }
}

TEST(SortLinesEndToEnd, RawAndHostOrder) {
    ExpectRows({
        {R"(Zelvo_SortLines ( "-SortUnicodeRaw" ; "é¶f¶e¶B¶b" ))", "B\rb\re\rf\r\u00E9"},
        {R"(Zelvo_SortLines ( "-SortUnicodeRaw-SortUnicodeFMP" ; "b¶B¶a¶A" ))", "A\rB\ra\rb"},
        {R"(Zelvo_SortLines ( "-SortUnicodeFMP" ; "f¶é¶e¶B¶b" ))", "b\rB\re\r\u00E9\rf"},
        // Lines of quotes, backslashes, pilcrows and the calculation's own
        // punctuation are only compared.
        {R"(Zelvo_SortLines ( "-SortUnicodeFMP" ; "\"\\¶\\\"¶a" ))", "\"\\\r\\\"\ra"},
        {R"(Zelvo_SortLines ( "-SortUnicodeFMP" ; "\¶¶)¶b\")&(\"a¶;" ))",
         testing_support::HostCollatesWithIcu() ? ";\r)\r\u00B6\rb\")&(\"a"
                                                : ")\r;\r\u00B6\rb\")&(\"a"},
    });
}

TEST(SortLinesEndToEnd, HostOrderFollowsTheLocale) {
    ExpectRows({{R"(Zelvo_SortLines ( "-SortUnicodeFMP" ; "f¶é¶e" ))", "e\r\u00E9\rf"},
                {R"(Zelvo_SortLines ( "-SortUnicodeFMP" ; "z¶ä¶a" ))", "a\r\u00E4\rz"}},
               {"--locale", "fr_FR"});
    ExpectRows({{R"(Zelvo_SortLines ( "-SortUnicodeFMP" ; "z¶ä¶a" ))", "a\rz\r\u00E4"},
                {R"(Zelvo_SortLines ( "" ; "z¶ä¶a" ))", "a\r\u00E4\rz"}},
               {"--locale", "sv_SE"});
}

}  // namespace

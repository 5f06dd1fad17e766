// Zelvo_XML through quarn: one quarn session evaluates every row, and each
// row's JSON line must give the expected text (always a text result, error
// code 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/quarn_eval.h"

namespace {

// A calculation text literal.
std::string Lit(const std::string& s) {
    // Quotes and backslashes would end or alter the literal, so each gets a backslash; other
    // bytes, UTF-8 included, go through unchanged.
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The first three members are the arguments of Zelvo_XML in call order.
struct Row {
    std::string switches, path, doc, expected;
};

// These two strings must stay above kRows, which copies them during static initialization, in
// order of definition within the file.
const std::string kItems = "<root><item><name>A</name></item><item><name>B</name></item></root>";
const std::string kCjk =
    "<\xE6\xA0\xB9><\xE9\xA1\xB9>\xE4\xB8\x80</\xE9\xA1\xB9><\xE9\xA1\xB9>"
    "\xE4\xBA\x8C\xE4\xB8\x89</\xE9\xA1\xB9></\xE6\xA0\xB9>";

// A missing node, an unknown switch and an absent switch all give empty text; only an empty path
// with a valid switch gives "$$-50". When both switches are present, -getnode wins. Comments are
// removed from the result, but CDATA sections and entities come back as written.
const std::vector<Row> kRows = {
    {"-getnode", "root/item[2]/name", kItems, "B"},
    {"-getnode", "root/item[3]/name", kItems, ""},
    {"-getnode", "root/item/name", kItems, "A"},
    {"-getnode", "item", kItems, ""},
    {"-getnode", "/root/item", kItems, ""},
    {"-getnode", " root / item [ 2 ] / name /", kItems, "B"},
    {"-GETNODE -getattributes", "root/item[2]", kItems, "<name>B</name>"},
    {"-getattributes", "root/item", "<root><item id=\"7\" x='y'>z</item></root>", "id=\"7\" x='y'"},
    {"-getattributes", "root/item", "<root><item>z</item></root>", ""},
    {"-getattributes", "r/b", "<r><b x=\"1\"/></r>", "x=\"1\""},
    {"-getnode", "root/item", "<root><item/></root>", ""},
    {"-getnode", "root/item/sub", "<root><item>x</item></root>", ""},
    {"-getnode", "root/item/sub", "<root><item a=\"1\"></item></root>", ""},
    {"-getattributes", "root/item/sub", "<root><item a=\"1\"></item></root>", ""},
    {"-getnode", "r", "<r>a<!-- c -->b</r>", "ab"},
    {"-getnode", "r", "<r>a &amp; b</r>", "a &amp; b"},
    {"-getnode", "r", "<?xml version=\"1.0\"?><!DOCTYPE r><r><![CDATA[<x>]]></r>",
     "<![CDATA[<x>]]>"},
    {"-getnode", "a/b", "<a><c><b>x</b></c><b>y</b></a>", "y"},
    {"-getnode", "b", "<b><b>in</b></b>", "<b>in</b>"},
    {"-getnode", "r/b", "<r><b>x</b ></r>", ""},
    {"-getnode", "", kItems, "$$-50"},
    {"", "", kItems, ""},
    {"-getnode", "r", "", ""},
    {"-sort", "root", kItems, ""},
    {"-getnode", "r", "<!-- everything -->", ""},
    {"-getnode", "\xE6\xA0\xB9/\xE9\xA1\xB9[2]", kCjk, "\xE4\xBA\x8C\xE4\xB8\x89"},
    {"-getnode", "r", "<r>\xF0\x9F\x98\x80 caf\xC3\xA9</r>", "\xF0\x9F\x98\x80 caf\xC3\xA9"},
};

TEST(XmlEndToEnd, EdgeCasesThroughQuarn) {
    std::vector<std::string> exprs;
    // Expressions are added in row order, since the answers are matched to kRows by index alone.
    for (const Row& r : kRows)
        exprs.push_back("Zelvo_XML ( " + Lit(r.switches) + " ; " + Lit(r.path) + " ; " +
                        Lit(r.doc) + " )");
    const testing_support::EvalRun eval = testing_support::EvalJson(exprs);
    ASSERT_EQ(eval.run.exitCode, 0) << eval.run.err;
    const std::vector<nlohmann::json>& lines = eval.answers;
    // Stops the test here if an answer is missing, as the loop below would index past the end.
    ASSERT_EQ(lines.size(), kRows.size()) << eval.run.out;
    for (size_t i = 0; i < kRows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ": " + kRows[i].path);
        // The error code is 0 even for the "$$-50" row: that failure is reported in the text, not
        // through the host.
        EXPECT_EQ(lines[i]["error"], 0);
        EXPECT_EQ(lines[i]["set"], true);
        EXPECT_EQ(lines[i]["type"], "text");
        EXPECT_EQ(lines[i]["text"].get<std::string>(), kRows[i].expected);
    }
}

// Session, path and document each have a different locale, so "de_DE" can only have come from the
// path. The second expression shows that the error text takes it too, even from an empty path.
TEST(XmlEndToEnd, ResultTakesTheLocaleOfThePath) {
    const testing_support::EvalRun eval = testing_support::EvalJson(
        {"--locale", "en_US",
         "Zelvo_XML ( \"-getnode\" ; WithLocale ( \"r\" ; \"de_DE\" ) ; "
         "WithLocale ( \"<r>x</r>\" ; \"fr_FR\" ) )",
         "Zelvo_XML ( \"-getnode\" ; WithLocale ( \"\" ; \"de_DE\" ) ; \"<r>x</r>\" )"});
    ASSERT_EQ(eval.run.exitCode, 0) << eval.run.err;
    ASSERT_EQ(eval.answers.size(), 2u) << eval.run.out;
    const nlohmann::json& first = eval.answers[0];
    const nlohmann::json& second = eval.answers[1];
    EXPECT_EQ(first["text"], "x");
    EXPECT_EQ(first["locale"], "de_DE");
    EXPECT_EQ(second["text"], "$$-50");
    EXPECT_EQ(second["locale"], "de_DE");
}

}  // namespace

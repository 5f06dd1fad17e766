// The line functions end to end: one quarn session evaluates a table of
// calculations, and each JSON line must give the row's error code, whether
// the result was set, its text and its locale.  In the rows "/" stands for a
// return and "\n" is a line feed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/quarn_eval.h"

namespace {

// A calculation text literal: "/" becomes a return, a line feed is joined in
// with Char ( 10 ).
std::string Lit(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '/')
            out += "\xC2\xB6";  // the pilcrow: a return inside a literal
        else if (c == '\n')
            out += "\" & Char ( 10 ) & \"";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string Returns(std::string s) {
    for (char& c : s)
        if (c == '/')
            c = '\r';
    return s;
}

std::string Call(const std::string& fn, const std::vector<std::string>& args) {
    std::string out = fn + " (";
    for (size_t i = 0; i < args.size(); ++i)
        out += (i ? " ; " : " ") + args[i];
    return out + " )";
}
std::string Call(const std::string& fn, const std::string& sw, const std::string& a,
                 const std::string& b) {
    return Call(fn, {Lit(sw), Lit(a), Lit(b)});
}

struct Row {
    std::string expr;
    std::string text;  // "/" for a return
    bool set = true;
    int error = 0;
    std::string locale = "fr_FR";  // quarn runs with --locale fr_FR
};

const std::string kRae = "-ReturnAtEnd";
std::string De(const std::string& literal) {
    return "WithLocale ( " + literal + " ; \"de_DE\" )";
}

std::vector<Row> Rows() {
    const std::string AND = "Zelvo_ANDText", NOT = "Zelvo_NOTText", XOR = "Zelvo_XORText";
    const std::string UL = "Zelvo_UniqueLines", UW = "Zelvo_UniqueWords", GL = "Zelvo_GetLine";
    const std::string u999(999, 'x');
    std::string pairs;
    for (int i = 0; i < 600; ++i)
        pairs += "\xF0\x9F\x98\x80";  // 1,200 units before a switch
    return {
        // Line model: what a line is.
        {Call(UL, {Lit("///")}), ""},
        {Call(UL, {Lit(kRae), Lit("///")}), ""},
        {Call(UL, {Lit("a")}), "a"},
        {Call(UL, {Lit("a/")}), "a"},
        {Call(UL, {Lit(kRae), Lit("a//")}), "a/"},
        {Call(UL, {Lit("a /a/a\t")}), "a /a/a\t"},
        {Call(UL, {Lit("a/\na/b\xE2\x80\xA8"
                       "c")}),
         "a/\na/b\xE2\x80\xA8"
         "c"},
        {Call(AND, "", "xab/ab", "ab"), "ab"},
        {Call(AND, "", "xab", "ab"), ""},
        // Set operations.
        {Call(AND, "", "a/b/c", "c/a"), "c/a"},
        {Call(AND, kRae, "a/b/c", "c/a"), "c/a/"},
        {Call(AND, "-RETURNATEND", "a/b/c", "c/a/c/z"), "c/a/"},
        {Call(AND, "", "A", "a"), ""},
        {Call(NOT, "", "a/b/a", "b"), "a"},
        {Call(NOT, "", "a//b", "c"), "a/b"},
        {Call(XOR, "", "a/b", "b/c"), "c/a"},
        {Call(XOR, "", "a/a", "a"), ""},
        {Call(XOR, "", "b/a/d/a", "c/b/c/e"), "c/e/a/d"},
        {Call(NOT, "", "a/a//", ""), "a/a//"},
        {Call(NOT, kRae, "a/a//", ""), "a/a///"},
        {Call(NOT, "", "a/a", "/"), "a"},
        {Call(XOR, "", "", "x/x"), "x/x"},
        {Call(XOR, kRae, "", "x/x"), "x/x/"},
        {Call(XOR, "", "x//x/", ""), "x//x/"},
        {Call(AND, "", "", "x"), ""},
        {Call(AND, kRae, "x", ""), ""},
        {Call(NOT, "", "", "x"), ""},
        {Call(NOT, "", "a /b", "a"), "a /b"},
        {Call(AND, "", "a/\na", "\na/a"), "\na/a"},
        {Call(AND, {Lit(""), De(Lit("a")), Lit("a")}), "a", true, 0, "de_DE"},
        {Call(AND, {Lit(""), De(Lit("")), Lit("a")}), "", true, 0, "de_DE"},
        {Call(XOR, {Lit(""), Lit("x"), De(Lit("y"))}), "y/x"},
        // Unique lines: first form kept, case ignored as the host ignores it.
        {Call(UL, {Lit("b/a/B/a")}), "b/a"},
        {Call(UL, {Lit("B/b")}), "B"},
        {Call(UL, {Lit("a//a/")}), "a"},
        {Call(UL, {Lit(kRae), Lit("a//a/")}), "a/"},
        {Call(UL, {Lit("/")}), ""},
        {Call(UL, {Lit("Stra\xC3\x9F"
                       "e/STRASSE/\xC3\x89t\xC3\xA9/\xC3\xA9T\xC3\x89")}),
         "Stra\xC3\x9F"
         "e/STRASSE/\xC3\x89t\xC3\xA9"},
        {Call(UL, {Lit("\xF0\x90\x90\x80/\xF0\x90\x90\xA8")}), "\xF0\x90\x90\x80"},  // Deseret
        {Call(UL, {Lit("-desc")}), "-desc"},
        {Call(UL, {De(Lit("x/x"))}), "x"},  // one parameter: the result's own locale
        {Call(UL, {Lit(""), De(Lit("x/x"))}), "x", true, 0, "de_DE"},
        {Call(UL, {Lit("")}), "", false},
        {Call(UL, {Lit(kRae), Lit("")}), "", false},
        {Call(UL, {}), "", false, -50},
        // Unique words.
        {Call(UW, {Lit("The cat, the hat.")}), "The/cat/the/hat"},
        {Call(UW, {Lit("well-known snake_case don't")}), "well-known/snake/case/don/t"},
        {Call(UW, {Lit("2\xC3\x97"
                       "3 2\xC3\x97"
                       "3")}),
         "2\xC3\x97"
         "3"},
        {Call(UW, {Lit("a\xC2\xA0"
                       "b")}),
         "a/b"},
        {Call(UW, {Lit("a\xE2\x80\x83"
                       "b")}),
         "a\xE2\x80\x83"
         "b"},
        {Call(UW, {Lit("a\xE2\x80\x87"
                       "b\xE2\x80\xA7"
                       "c\xEF\xBB\xBF"
                       "d")}),
         "a/b/c/d"},
        {Call(UW, {Lit("... ,;")}), ""},
        {Call(UW, {Lit(kRae), Lit("one/two one/Two")}), "one/two/Two/"},
        {Call(UW, {Lit("x y/x")}), "x/y"},
        {Call(UW, {Lit("")}), "", false},
        {Call(UW, {}), "", false, -50},
        {Call(UW, {Lit(""), De(Lit("a"))}), "a", true, 0, "de_DE"},
        // Get line.
        {Call(GL, {Lit(""), "1", Lit("ab")}), "ab"},
        {Call(GL, {Lit(kRae), "1", Lit("ab")}), "ab"},
        {Call(GL, {Lit(""), "2", Lit("a/b")}), "b"},
        {Call(GL, {Lit(kRae), "2", Lit("a/b")}), "b"},
        {Call(GL, {Lit(""), "1", Lit("a/b")}), "a"},
        {Call(GL, {Lit(kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {Lit(""), "2", Lit("a//b")}), ""},
        {Call(GL, {Lit(kRae), "2", Lit("a//b")}), "/"},
        {Call(GL, {Lit(""), "3", Lit("a//b")}), "b"},
        {Call(GL, {Lit(""), "2", Lit("a/")}), ""},
        {Call(GL, {Lit(""), "3", Lit("a/")}), ""},
        {Call(GL, {Lit(""), "0", Lit("a/b")}), ""},
        {Call(GL, {Lit(""), "-1", Lit("a/b")}), ""},
        {Call(GL, {Lit(""), "9", Lit("a/b")}), ""},
        {Call(GL, {Lit(""), "1", Lit("")}), ""},
        {Call(GL, {Lit(""), "2", Lit("a/\nb")}), "\nb"},
        {Call(GL, {Lit("-returnatend"), "1", Lit("a/b")}), "a/"},
        {Call(GL, {Lit("X-RETURNATEND-Y"), "1", Lit("a/b")}), "a/"},
        // The switches are the whole text, as every function reads them:
        // nothing before a switch hides it, however long or odd.
        {Call(GL, {Lit(u999 + kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {Lit(pairs + kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {Lit("\xE2\x82\xAC" + kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {"Char ( 0 ) & " + Lit(kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {"Char ( 55296 ) & " + Lit(kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {"Char ( 56320 ) & " + Lit(kRae), "1", Lit("a/b")}), "a/"},
        {Call(GL, {Lit(""), "2", De(Lit("a"))}), "", true, 0, "de_DE"},
        {Call(GL, {Lit(""), "\"2\"", De(Lit("a/b/c"))}), "b", true, 0, "de_DE"},
    };
}

TEST(LinesEndToEnd, EdgeCasesThroughQuarn) {
    const std::vector<Row> rows = Rows();
    std::vector<std::string> args{"--locale", "fr_FR"};
    for (const Row& r : rows)
        args.push_back(r.expr);
    const testing_support::EvalRun eval = testing_support::EvalJson(args);
    ASSERT_EQ(eval.run.exitCode, 1) << eval.run.err;  // the rows with -50 make it 1
    const std::vector<nlohmann::json>& lines = eval.answers;
    ASSERT_EQ(lines.size(), rows.size()) << eval.run.out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + r.expr.substr(0, 120));
        EXPECT_EQ(lines[i]["error"], r.error);
        EXPECT_EQ(lines[i]["set"], r.set);
        if (!r.set)
            continue;
        EXPECT_EQ(lines[i]["type"], "text");
        EXPECT_EQ(lines[i]["text"], Returns(r.text));
        EXPECT_EQ(lines[i]["locale"], r.locale);
    }
}

}  // namespace

/*
 * Holds a fixed table of expressions with their expected answers, and the steps before and after a
 * run: EvalArguments turns rows into a command line, ExpectAnswers compares the output. The caller
 * runs the program in between and must hand the same rows to both, since answers are matched to
 * rows by position alone.
 */
#include "tests/profile/quarn_answers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/quarn_eval.h"

namespace profile_testing {

const std::vector<Expected>& UnavailableServicesRows() {
    // Built on the first call and kept, so the returned reference stays valid. The order matters:
    // the SumText rows build on each other, adding a and then b under one number before the result
    // row reads "a, b".
    static const std::vector<Expected> rows = {
        // Line, sort, XML, sum text and version: as usual.
        {"Zelvo_GetLine ( \"\" ; 2 ; \"a\xC2\xB6"
         "b\xC2\xB6"
         "c\" )",
         "b"},
        {"Zelvo_SortLines ( \"\" ; \"pear\xC2\xB6"
         "apple\xC2\xB6"
         "fig\" )",
         "apple\rfig\rpear"},
        {"Zelvo_XML ( \"-getnode\" ; \"root/item[2]\" ; "
         "\"<root><item>A</item><item>B</item></root>\" )",
         "B"},
        {"Zelvo_SumTextStart ( \", \" ; 1 )", "0"},
        {"Zelvo_SumTextCalc ( \"a\" )", "420101"},
        {"Zelvo_SumTextCalc ( \"b\" )", "420101"},
        {"Zelvo_SumTextResult ( 420101 )", "a, b"},
        {"Zelvo_Version ( \"-getversionstring\" )", "Quarn Text Plug-In 7.0"},
        // Spelling: unavailable, every function.
        {"Zelvo_CheckSpelling ( \"\" ; \"wrngg\" )", "$$-4221"},
        {"Zelvo_GetSpellingLanguages ( \"\" )", "$$-4221"},
        {"Zelvo_SetSpellingIgnoreList ( \"\" ; \"wrngg\" )", "$$-4221"},
        {"Zelvo_LearnSpelling ( \"\" ; \"zorblax\" )", "$$-4221"},
        {"Zelvo_UnlearnSpelling ( \"\" ; \"zorblax\" )", "$$-4221"},
        {"Zelvo_CheckSpelling ( \"\" ; \"\" )", ""},  // an empty text is never checked
        // Clipboard: nothing that reads as text.
        {"Zelvo_GetClipboardAsText ( \"\" )", "$$-4405"},
    };
    return rows;
}

std::vector<std::string> EvalArguments(const std::string& pluginPath,
                                       const std::vector<Expected>& rows) {
    std::vector<std::string> args{"eval", "--json", "--plugin", pluginPath};
    for (const Expected& row : rows)
        args.push_back(row.expr);
    return args;
}

void ExpectAnswers(const testing_support::QuarnRun& run, const std::vector<Expected>& rows) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> answers = testing_support::JsonLines(run.out);
    EXPECT_EQ(answers.size(), rows.size()) << run.out << run.err;
    // A wrong count does not stop the check above, so the loop ends at the shorter list and the
    // answers that did arrive are still compared.
    for (size_t i = 0; i < answers.size() && i < rows.size(); ++i) {
        EXPECT_EQ(answers[i]["error"].get<int>(), 0) << rows[i].expr;
        EXPECT_EQ(answers[i]["text"].get<std::string>(), rows[i].text) << rows[i].expr;
    }
}

}  // namespace profile_testing

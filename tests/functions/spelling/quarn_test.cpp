// The spelling functions and steps end to end: quarn loads the plug-in through
// the emulator and evaluates each row's expressions in one plug-in session,
// against the real Enchant in the sandbox's personal-dictionary folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/services/spelling/sandbox.h"
#include "tests/support/print_case.h"
#include "tests/support/quarn_eval.h"

namespace {

using testing_support::PrintTo;

struct Answer {
    int error = -1;
    std::string text;  // UTF-8, returns as "\r"
};

// Evaluates the expressions in one quarn session; one answer per expression.
std::vector<Answer> Eval(const std::vector<std::string>& exprs,
                         const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), exprs.begin(), exprs.end());
    const testing_support::EvalRun eval = testing_support::EvalJson(args);
    EXPECT_EQ(eval.run.exitCode, 0) << eval.run.err;
    std::vector<Answer> answers;
    for (const nlohmann::json& object : eval.answers)
        answers.push_back({object["error"].get<int>(), object["text"].get<std::string>()});
    EXPECT_EQ(answers.size(), exprs.size()) << eval.run.out << eval.run.err;
    return answers;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}
std::string CheckExpr(const std::string& textExpr, const std::string& tagExpr = "") {
    return "Zelvo_CheckSpelling ( \"\" ; " + textExpr + (tagExpr.empty() ? "" : " ; " + tagExpr) +
           " )";
}
std::string ListExpr(const std::string& function, const std::string& listExpr) {
    return function + " ( \"\" ; " + listExpr + " )";
}
std::string StepExpr(const std::string& step, const std::string& listExpr) {
    return "PerformScriptStep ( " + Quote(step) + " ; " + listExpr + " )";
}

// One session: expressions and what each answers.
struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> steps;
};

class SpellingQuarn : public testing::TestWithParam<Row> {
protected:
    void SetUp() override { spelling_testing::ClearPersonalLists(); }
};

TEST_P(SpellingQuarn, AnswersInOrder) {
    std::vector<std::string> exprs;
    for (const auto& [expr, expected] : GetParam().steps)
        exprs.push_back(expr);
    const std::vector<Answer> answers = Eval(exprs);
    for (size_t i = 0; i < answers.size() && i < exprs.size(); ++i) {
        EXPECT_EQ(answers[i].error, 0) << exprs[i];
        EXPECT_EQ(answers[i].text, GetParam().steps[i].second) << exprs[i];
    }
}

const std::string kReturn = "\xC2\xB6";  // a return in a quarn literal

INSTANTIATE_TEST_SUITE_P(
    Sessions, SpellingQuarn,
    testing::Values(
        Row{"ThirdWordMisspelt", {{CheckExpr(Quote("Hello, my wrngg text")), "11 5"}}},
        Row{"NonBmpBeforeTheError", {{CheckExpr("Char ( 128512 ) & \" my wrngg\""), "7 5"}}},
        Row{"CorrectAndEmptyTexts",
            {{CheckExpr(Quote("All is well.")), ""}, {CheckExpr(Quote("")), ""}}},
        Row{"German", {{CheckExpr(Quote("Das ist ein Fehlre"), Quote("de-DE")), "13 6"}}},
        Row{"TagOf300Characters",
            {{CheckExpr(Quote("my wrngg"), Quote(std::string(300, 'x'))), ""},
             {CheckExpr(Quote("my wrngg")), "4 5"}}},
        Row{"IgnoreListBeforeAnySession",
            {{ListExpr("Zelvo_SetSpellingIgnoreList", Quote("wrngg")), "0"},
             {CheckExpr(Quote("my wrngg")), ""}}},
        Row{"EmptyIgnoreListClearsIt",
            {{ListExpr("Zelvo_SetSpellingIgnoreList", Quote("wrngg" + kReturn + "Zorblax")), "0"},
             {CheckExpr(Quote("my wrngg Zorblax")), ""},
             {ListExpr("Zelvo_SetSpellingIgnoreList", Quote("")), "0"},
             {CheckExpr(Quote("my wrngg Zorblax")), "4 5"}}},
        Row{"LearnCheckForgetCheck",
            {{CheckExpr(Quote("a Zorblax")), "3 7"},
             {ListExpr("Zelvo_LearnSpelling", Quote("Zorblax")), "0"},
             {CheckExpr(Quote("a Zorblax")), ""},
             {ListExpr("Zelvo_UnlearnSpelling", Quote("Zorblax")), "0"},
             {CheckExpr(Quote("a Zorblax")), "3 7"}}},
        Row{"ThreeWordsLearnedAtOnce",
            {{ListExpr("Zelvo_LearnSpelling",
                       Quote("Quxa" + kReturn + "Quxb" + kReturn + "Quxc" + kReturn)),
              "0"},
             {CheckExpr(Quote("Quxa Quxb Quxc")), ""},
             {ListExpr("Zelvo_LearnSpelling", Quote("")), "0"}}}),
    testing_support::RowName());

// A script step's calculation parameter has ID 1 in its definition, so the
// host hands it over as parameter 1, behind an empty parameter 0, just where
// the matching function has its word list.
TEST(SpellingQuarnSteps, StepsWorkThroughASession) {
    spelling_testing::ClearPersonalLists();
    const std::vector<std::pair<std::string, std::string>> steps = {
        {StepExpr("Learn Spelling", Quote("Zorblax")), "0"},
        {CheckExpr(Quote("Zorblax")), ""},
        {StepExpr("Unlearn Spelling", Quote("Zorblax")), "0"},
        {CheckExpr(Quote("Zorblax")), "1 7"},
        {StepExpr("Set Spelling Ignore List", Quote("Zorblax")), "0"},
        {CheckExpr(Quote("Zorblax")), ""},
        {StepExpr("Set Spelling Ignore List", Quote("")), "0"},
        {CheckExpr(Quote("Zorblax")), "1 7"}};
    std::vector<std::string> exprs;
    for (const auto& step : steps)
        exprs.push_back(step.first);
    const std::vector<Answer> answers = Eval(exprs);
    for (size_t i = 0; i < answers.size() && i < steps.size(); ++i)
        EXPECT_EQ(answers[i].text, steps[i].second) << exprs[i];
}

TEST(SpellingQuarnSteps, EachStepAnswersWhatItsFunctionAnswers) {
    spelling_testing::ClearPersonalLists();
    const std::string refused = "\"good\" & Char ( 10 ) & \"bad\"";  // not one line: refused
    const struct {
        const char* function;
        const char* step;
    } pairs[] = {{"Zelvo_SetSpellingIgnoreList", "Set Spelling Ignore List"},
                 {"Zelvo_LearnSpelling", "Learn Spelling"},
                 {"Zelvo_UnlearnSpelling", "Unlearn Spelling"}};
    for (const auto& p : pairs) {
        for (const std::string& list : {Quote("Zorblax" + kReturn + "Quxa"), refused}) {
            const std::vector<Answer> a =
                Eval({ListExpr(p.function, list), StepExpr(p.step, list)});
            ASSERT_EQ(a.size(), 2u);
            EXPECT_EQ(a[0].text, a[1].text) << p.step << " " << list;
        }
    }
    EXPECT_EQ(Eval({StepExpr("Learn Spelling", refused)})[0].text, "$$-2147024809");
}

TEST(SpellingQuarnLanguages, EachTagEndsWithAReturn) {
    const std::vector<Answer> a = Eval({"Zelvo_GetSpellingLanguages ( \"\" )"});
    ASSERT_EQ(a.size(), 1u);
    const std::string& list = a[0].text;
    EXPECT_EQ(list.find("en-US\r") == 0 || list.find("\ren-US\r") != std::string::npos, true)
        << list;
    EXPECT_NE(list.find("de-DE\r"), std::string::npos) << list;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), '\r');
}

TEST(SpellingQuarnLimits, AWordBeginningPastUnit1999IsNotFound) {
    const std::vector<Answer> a = Eval({CheckExpr("$late"), CheckExpr("$early")},
                                       {"--var", "late=" + std::string(1999, ' ') + "wrngg",
                                        "--var", "early=" + std::string(1990, ' ') + "wrngg"});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].text, "");
    EXPECT_EQ(a[1].text, "1991 5");
}

}  // namespace

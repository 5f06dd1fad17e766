// The reader of the reference page: how a block becomes calculations and
// expected answers, and how a marked part matches.  A fault here would let the
// page's examples pass unchecked, so it is tested on its own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/docs/page.h"
#include "tests/support/print_case.h"

namespace {

using testing_support::PrintTo;

using docs_testing::Expectation;
using docs_testing::kAnyText;
using docs_testing::MatchesPattern;
using docs_testing::ParsePage;

const std::string kAny(1, kAnyText);

struct ReadCase {
    const char* name;
    std::string markdown;
    std::vector<std::string> exprs;
    std::vector<Expectation::Kind> kinds;
    std::vector<std::string> patterns;
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheCalculationsAndAnswers) {
    const ReadCase& c = GetParam();
    const docs_testing::Page page = ParsePage(c.markdown);
    ASSERT_TRUE(page.problems.empty()) << page.problems.front();
    ASSERT_EQ(page.examples.size(), 1u);
    const auto& calcs = page.examples[0].calculations;
    ASSERT_EQ(calcs.size(), c.exprs.size());
    for (size_t i = 0; i < calcs.size(); ++i) {
        EXPECT_EQ(calcs[i].expr, c.exprs[i]) << i;
        EXPECT_EQ(calcs[i].expect.kind, c.kinds[i]) << i;
        EXPECT_EQ(calcs[i].expect.pattern, c.patterns[i]) << i;
    }
}

using K = Expectation::Kind;

INSTANTIATE_TEST_SUITE_P(
    Page, Reading,
    testing::Values(
        ReadCase{"LinesEndingInPilcrowEndWithAReturn",
                 "```fmcalc\nF ( 1 )\n// result\na\xC2\xB6\nb\n```\n",
                 {"F ( 1 )"},
                 {K::kResult},
                 {"a\rb"}},
        ReadCase{"ALastPilcrowIsATrailingReturn",
                 "```fmcalc\nF\n// result\na\xC2\xB6\n\xC2\xB6\n```\n",
                 {"F"},
                 {K::kResult},
                 {"a\r\r"}},
        ReadCase{"NothingAfterTheMarkerIsTheEmptyText",
                 "```fmcalc\nF\n// result\n```\n",
                 {"F"},
                 {K::kResult},
                 {""}},
        ReadCase{"BlankLinesSeparateCalculations",
                 "```fmcalc\nF\n// result (a remark)\nx\n\n\nG\n// no result\n\nH\n// error "
                 "-50\n```\n",
                 {"F", "G", "H"},
                 {K::kResult, K::kNoResult, K::kError},
                 {"x", "", ""}},
        ReadCase{"ACalculationMaySpanLines",
                 "```fmcalc\nLet ( a = 1 ;\n  a )\n// result\n1\n```\n",
                 {"Let ( a = 1 ;\n  a )"},
                 {K::kResult},
                 {"1"}},
        ReadCase{"MarkedPartsMatchAnything",
                 "```fmcalc\nF\n// result\nfile:/\xE2\x80\xB9"
                 "folder\xE2\x80\xBA/x\xE2\x80\xB9"
                 "64\xE2\x80\xBA\n```\n",
                 {"F"},
                 {K::kResult},
                 {"file:/" + kAny + "/x" + kAny}},
        ReadCase{"OtherBlocksAreNotExamples",
                 "```\nF\n// result\nx\n```\n```sh\nG\n```\n```fmcalc\nH\n// result\ny\n```\n",
                 {"H"},
                 {K::kResult},
                 {"y"}},
        ReadCase{"CarriageReturnsOfTheFileAreNotReturns",
                 "```fmcalc\r\nF\r\n// result\r\na\xC2\xB6\r\nb\r\n```\r\n",
                 {"F"},
                 {K::kResult},
                 {"a\rb"}}));

TEST(Page, ErrorMarkerCarriesItsCode) {
    const auto page = ParsePage("```fmcalc\nF\n// error -50\n```\n");
    ASSERT_EQ(page.examples.size(), 1u);
    EXPECT_EQ(page.examples[0].calculations.at(0).expect.error, -50);
}

TEST(Page, ExamplesAreNamedBySectionAndNumber) {
    const auto page = ParsePage(
        "## Zelvo_Version ( switches )\n```fmcalc\nF\n// result\n```\n```fmcalc\nG\n// "
        "result\n```\n### Sum text\n```fmcalc\nH\n// result\n```\n");
    ASSERT_EQ(page.examples.size(), 3u);
    EXPECT_EQ(page.examples[0].name, "Zelvo_Version_switches_1");
    EXPECT_EQ(page.examples[1].name, "Zelvo_Version_switches_2");
    EXPECT_EQ(page.examples[2].name, "Sum_text_1");
    EXPECT_EQ(page.examples[2].line, 11);
}

TEST(Page, OptionsComeFromTheInfoString) {
    const auto page = ParsePage("```fmcalc --locale=sv_SE other\nF\n// result\n```\n");
    ASSERT_EQ(page.examples.size(), 1u);
    EXPECT_EQ(page.examples[0].options, std::vector<std::string>{"--locale=sv_SE"});
}

TEST(Page, ClipboardBlocksGoToTheNextExampleOnly) {
    const auto page = ParsePage(
        "```xml clipboard=Mac-XMSS\n<a>\n</a>\n```\n```text clipboard=text\nplain\n```\n"
        "```fmcalc\nF\n// result\n```\n```fmcalc\nG\n// result\n```\n");
    ASSERT_TRUE(page.problems.empty());
    ASSERT_EQ(page.examples.size(), 2u);
    ASSERT_EQ(page.examples[0].clipboard.size(), 2u);
    EXPECT_EQ(page.examples[0].clipboard[0].format, "Mac-XMSS");
    EXPECT_EQ(page.examples[0].clipboard[0].content, "<a>\n</a>");
    EXPECT_EQ(page.examples[0].clipboard[1].format, "text");
    EXPECT_EQ(page.examples[0].clipboard[1].content, "plain");
    EXPECT_TRUE(page.examples[1].clipboard.empty());
}

// Blocks that do not read as examples are reported, never skipped.
struct BadCase {
    const char* name;
    std::string markdown;
};

class BadBlock : public testing::TestWithParam<BadCase> {};

TEST_P(BadBlock, IsAProblem) {
    EXPECT_FALSE(ParsePage(GetParam().markdown).problems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Page, BadBlock,
    testing::Values(BadCase{"NoMarker", "```fmcalc\nF\n```\n"},
                    BadCase{"NoCalculation", "```fmcalc\n```\n"},
                    BadCase{"MarkerWithoutCalculation", "```fmcalc\n// result\nx\n```\n"},
                    BadCase{"InnerLineWithoutPilcrow", "```fmcalc\nF\n// result\na\nb\n```\n"},
                    BadCase{"AnswerAfterNoResult", "```fmcalc\nF\n// no result\nx\n```\n"},
                    BadCase{"ErrorWithoutNumber", "```fmcalc\nF\n// error x\n```\n"},
                    BadCase{"UnclosedMark", "```fmcalc\nF\n// result\n\xE2\x80\xB9x\n```\n"},
                    BadCase{"BlankInsideACalculation", "```fmcalc\nF\n\n// result\n```\n"},
                    BadCase{"UnclosedBlock", "```fmcalc\nF\n// result\n"},
                    BadCase{"ClipboardWithoutExample", "```text clipboard=text\nx\n```\n"}));

struct MatchCase {
    const char* name;
    std::string pattern;
    std::string text;
    bool matches;
};

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, AsAGlobWithOneWildcard) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchesPattern(c.pattern, c.text), c.matches);
}

const std::string kAddress = "file:/" + kAny + "/x.fmx" + kAny;
const std::string kTags = kAny + "de\r" + kAny + "en\r" + kAny;

INSTANTIATE_TEST_SUITE_P(
    Page, Matching,
    testing::Values(MatchCase{"Equal", "abc", "abc", true},
                    MatchCase{"TextLonger", "abc", "abcd", false},
                    MatchCase{"TextShorter", "abc", "ab", false},
                    MatchCase{"BothEmpty", "", "", true}, MatchCase{"EmptyPattern", "", "x", false},
                    MatchCase{"MarkMatchesNothing", kAny, "", true},
                    MatchCase{"MarkMatchesReturns", kAny, "a\rb", true},
                    MatchCase{"MarksAroundAFixedPart", kAddress, "file:/a/b/x.fmx", true},
                    MatchCase{"TrailingMarkTakesTheRest", kAddress, "file:/C:/p/x.fmx64", true},
                    MatchCase{"FixedPartsStillNeeded", kAddress, "file:/x.fmx", false},
                    MatchCase{"LinesBetweenMarks", kTags, "de\rfr\ren\r", true},
                    MatchCase{"OrderOfFixedParts", kTags, "en\rde\r", false},
                    MatchCase{"NoOverlapOfFixedParts", "a" + kAny + "a", "a", false},
                    MatchCase{"MarkRetriesLater", "a" + kAny + "b", "aXbYb", true}));

}  // namespace

// Every example of the reference page (docs/functions.md) and of the
// README, run through the built quarn: each example is one quarn session with
// its calculations in order, and each answer must be what the page shows.
// Spelling examples run against the hunspell dictionaries in the sandbox of
// the spelling tests (their main); clipboard examples against a private Xvfb,
// and the others without a display, so the clipboard reads as empty.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/docs/page.h"
#include "tests/services/clipboard/x_fixture.h"
#include "tests/services/spelling/sandbox.h"
#include "tests/support/file.h"
#include "tests/support/quarn_eval.h"

namespace docs_testing {
// Names the case in test listings instead of dumping its contents.
void PrintTo(const Example& e, std::ostream* os) {
    *os << e.file << " line " << e.line;
}
}  // namespace docs_testing

namespace {

using docs_testing::Example;
using docs_testing::Expectation;

struct PageFile {
    const char* path;    // as the build gives it
    const char* name;    // as the source tree names it
    const char* prefix;  // of its examples' test names
};

const PageFile kPages[] = {{DOCS_FUNCTIONS_PAGE, "docs/functions.md", ""},
                           {DOCS_README, "README.md", "README_"}};

const std::vector<docs_testing::Page>& ThePages() {
    static const std::vector<docs_testing::Page> pages = [] {
        std::vector<docs_testing::Page> read;
        for (const PageFile& file : kPages) {
            docs_testing::Page page =
                docs_testing::ParsePage(testing_support::ReadWholeFile(file.path));
            for (Example& example : page.examples) {
                example.name = file.prefix + example.name;
                example.file = file.name;
            }
            read.push_back(std::move(page));
        }
        return read;
    }();
    return pages;
}

std::vector<Example> Examples() {
    std::vector<Example> all;
    for (const docs_testing::Page& page : ThePages())
        all.insert(all.end(), page.examples.begin(), page.examples.end());
    return all;
}

struct Answer {
    int error = 0;
    bool set = false;
    std::string text;  // UTF-8, returns as "\r"
};

std::vector<Answer> RunSession(const Example& example, testing_support::QuarnRun& run) {
    std::vector<std::string> args = example.options;
    args.push_back("--");
    for (const auto& calc : example.calculations)
        args.push_back(calc.expr);
    testing_support::EvalRun eval = testing_support::EvalJson(args);
    run = std::move(eval.run);
    std::vector<Answer> answers;
    for (const nlohmann::json& object : eval.answers)
        answers.push_back({object["error"].get<int>(), object["set"].get<bool>(),
                           object["text"].get<std::string>()});
    return answers;
}

// The offers of the page's clipboard blocks as an X11 owner makes them:
// plain text is UTF8_STRING, a FileMaker format carries a snippet block.
std::vector<clipboard_testing::Offer> OffersOf(const Example& example) {
    std::vector<clipboard_testing::Offer> offers;
    for (const auto& offer : example.clipboard) {
        if (offer.format == "text")
            offers.push_back({"UTF8_STRING", offer.content});
        else
            offers.push_back({offer.format, clipboard_testing::SnippetBlock(offer.content)});
    }
    return offers;
}

class PageExample : public testing::TestWithParam<Example> {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        spelling_testing::ClearPersonalLists();
    }
};

TEST_P(PageExample, AnswersAsThePageShows) {
    const Example& example = GetParam();
    SCOPED_TRACE(example.file + " line " + std::to_string(example.line));

    std::optional<clipboard_testing::XServer> x;
    clipboard_testing::Child owner;
    if (!example.clipboard.empty()) {
        x.emplace();
        ASSERT_TRUE(x->running());
        owner = clipboard_testing::OwnClipboard(OffersOf(example));
        ASSERT_TRUE(owner.running());
    }

    testing_support::QuarnRun run;
    const std::vector<Answer> answers = RunSession(example, run);
    ASSERT_EQ(answers.size(), example.calculations.size()) << run.out << run.err;
    bool anyError = false;
    for (size_t i = 0; i < answers.size(); ++i) {
        const auto& calc = example.calculations[i];
        const Answer& answer = answers[i];
        SCOPED_TRACE("line " + std::to_string(calc.line) + ": " + calc.expr);
        switch (calc.expect.kind) {
            case Expectation::Kind::kResult:
                EXPECT_EQ(answer.error, 0);
                EXPECT_TRUE(answer.set);
                EXPECT_TRUE(docs_testing::MatchesPattern(calc.expect.pattern, answer.text))
                    << "the page shows:\n"
                    << docs_testing::ShowPattern(calc.expect.pattern) << "\nquarn answers:\n"
                    << docs_testing::ShowPattern(answer.text);
                break;
            case Expectation::Kind::kNoResult:
                EXPECT_EQ(answer.error, 0);
                EXPECT_FALSE(answer.set) << answer.text;
                break;
            case Expectation::Kind::kError:
                anyError = true;
                EXPECT_EQ(answer.error, calc.expect.error);
                break;
        }
    }
    EXPECT_EQ(run.exitCode, anyError ? 1 : 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Docs, PageExample, testing::ValuesIn(Examples()),
                         [](const testing::TestParamInfo<Example>& info) {
                             return info.param.name;
                         });

TEST(Docs, EveryBlockReadsAsAnExample) {
    for (size_t i = 0; i < std::size(kPages); ++i) {
        const docs_testing::Page& page = ThePages()[i];
        EXPECT_FALSE(page.examples.empty()) << "no example read from " << kPages[i].name;
        for (const std::string& problem : page.problems)
            ADD_FAILURE() << kPages[i].name << ": " << problem;
    }
}

}  // namespace

// quarn's messages about what the user gave: repl errors name their line,
// bytes that are not UTF-8 are warned about wherever text is given, control
// characters never reach a message raw, and a variable given twice is
// pointed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/fixture_args.h"
#include "tests/support/quarn_run.h"

namespace {

using testing_support::QuarnRun;
using testing_support::RunQuarn;

constexpr auto Args = testing_support::FixtureArgs;

// Every byte of a message is visible: only the line ends are controls.
void ExpectNoRawControls(const std::string& err) {
    for (const char c : err) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (b >= 0x20 && b != 0x7F)) << "raw control in: " << err;
    }
}

TEST(Messages, ReplErrorsNameTheirLine) {
    const QuarnRun run = RunQuarn(Args("repl", {}), "\"a\"\n\nFoo ( 1 )\nTest_Fail ( 3 )\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("quarn: line 3: column 1: unknown function \"Foo\""), std::string::npos)
        << run.err;
}

TEST(Messages, ControlCharactersAreEscaped) {
    using namespace std::string_literals;
    const QuarnRun run = RunQuarn(Args("repl", {}), "\"a\" \x01 \"b\"\n\"c\" \0 x\n"s);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\\x01"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 2: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\\x00"), std::string::npos) << run.err;
    ExpectNoRawControls(run.err);
}

TEST(Messages, InvalidUtf8InAReplLineIsWarnedAbout) {
    const QuarnRun run = RunQuarn(Args("repl", {}), "\"ok\"\n\"a\xFF\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "ok\na\xEF\xBF\xBD\n");
    EXPECT_EQ(run.err,
              "quarn: warning: line 2 is not valid UTF-8: the first ill-formed sequence is at "
              "byte offset 2 (each became U+FFFD)\n");
}

TEST(Messages, AVariableGivenTwiceIsPointedOut) {
    const QuarnRun run = RunQuarn(Args("eval", {"--var", "a=1", "--var", "A=2", "$a"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2\n");
    EXPECT_EQ(run.err,
              "quarn: warning: --var A=...: $A was given before (variable names ignore case); "
              "this value is used\n");
}

#ifndef _WIN32
// Windows hands quarn its arguments as UTF-16, which are always valid.
TEST(Messages, InvalidUtf8InArgumentsIsWarnedAbout) {
    struct Case {
        std::vector<std::string> args;
        std::string warning;
    };
    const Case cases[] = {
        {{"\"ok\"", "\"x\xC3(\""},
         "quarn: warning: EXPR 2 is not valid UTF-8: the first ill-formed sequence is at byte "
         "offset 2 (each became U+FFFD)\n"},
        {{"--var", "v=ab\xE2\x82", "$v"},
         "quarn: warning: --var v=...: the argument is not valid UTF-8: the first ill-formed "
         "sequence is at byte offset 4 (each became U+FFFD)\n"},
    };
    for (const Case& c : cases) {
        const QuarnRun run = RunQuarn(Args("eval", c.args));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, c.warning);
    }
}
#endif

}  // namespace

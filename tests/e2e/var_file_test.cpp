// --var-file: the text a file becomes, the warning for bytes that are not
// UTF-8, every way reading one fails, and variables read by several
// expressions; run against the fixture plug-in.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/file.h"
#include "tests/support/print_case.h"
#include "tests/support/quarn_run.h"

namespace {

using testing_support::PrintTo;

namespace fs = std::filesystem;
using testing_support::QuarnRun;
using testing_support::RunQuarn;

std::vector<std::string> Eval(std::vector<std::string> rest) {
    std::vector<std::string> args{"eval", "--plugin", FIXTURE_PLUGIN};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// A fresh path in the temporary folder, removed (with whatever it names) at
// the end of the test.
class TempPath {
public:
    TempPath() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("quarn-var-" + std::to_string(random()) + std::to_string(random()));
    }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    ~TempPath() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string Str() const { return path_.string(); }
    const TempPath& Write(const std::string& content) const {
        std::ofstream(path_, std::ios::binary) << content;
        return *this;
    }

private:
    fs::path path_;
};

// ---- What the file becomes ----

struct TextCase {
    const char* name;
    std::string content;
    std::string jsonText;  // the "text" field quarn --json gives
    long warningOffset;    // -1: no warning
};

class VarFileText : public testing::TestWithParam<TextCase> {};

TEST_P(VarFileText, BecomesTheVariableWithAWarningForBadBytes) {
    const TextCase& c = GetParam();
    TempPath file;
    file.Write(c.content);
    const QuarnRun run = RunQuarn(Eval({"--json", "--var-file", "v=" + file.Str(), "$v"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"text\":\"" + c.jsonText + "\""), std::string::npos) << run.out;
    if (c.warningOffset < 0) {
        EXPECT_EQ(run.err, "");
        return;
    }
    const std::string start = "quarn: warning: --var-file v=" + file.Str() + ": \"" + file.Str() +
                              "\" is not valid UTF-8";
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("byte offset " + std::to_string(c.warningOffset) + " "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, VarFileText,
    testing::Values(TextCase{"ByteOrderMarkDropped",
                             "\xEF\xBB\xBF"
                             "first\nsecond",
                             "first\\u000dsecond", -1},
                    TextCase{"MarkKeptAfterTheStart", "a\xEF\xBB\xBF", "a\\ufeff", -1},
                    TextCase{"LineEndsBecomeReturns", "a\r\nb\nc\rd\r\r\n",
                             "a\\u000db\\u000dc\\u000dd\\u000d\\u000d", -1},
                    TextCase{"EmptyFile", "", "", -1},
                    TextCase{"InvalidBytesBecomeReplacementCharacters", "ok\r\n\xC3(\xFF",
                             "ok\\u000d\\ufffd(\\ufffd", 4},
                    TextCase{"OffsetCountsTheDroppedMark",
                             "\xEF\xBB\xBF"
                             "a\x80",
                             "a\\ufffd", 4},
                    TextCase{"TruncatedSequenceAtTheEnd", "abc\xE2\x82", "abc\\ufffd", 3}),
    testing_support::RowName());

// A large text crosses the pieces quarn decodes and writes in, with
// multi-byte characters and surrogate pairs on every edge.
TEST(VarFile, LargeTextComesBackByteForByte) {
    std::string content;
    for (int i = 0; content.size() < 300000; ++i) {
        content += "line " + std::to_string(i) + " caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80" +
                   std::string(static_cast<size_t>(i % 7), 'x') + "\n";
    }
    TempPath file;
    file.Write(content);
    const QuarnRun run = RunQuarn(Eval({"--var-file", "v=" + file.Str(), "$v"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out == content + "\n") << "output differs from the file";
}

// ---- Files that cannot be a variable: one line naming the file, exit 2 ----

struct Refusal {
    std::string path;
    std::string reason;
};

void ExpectRefused(const Refusal& r) {
    const QuarnRun run = RunQuarn(Eval({"--var-file", "v=" + r.path, "\"never\""}));
    EXPECT_EQ(run.exitCode, 2) << r.path;
    EXPECT_EQ(run.out, "");
    const std::string expected = "quarn: --var-file v=" + r.path + ": ";
    EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\"" + r.path + "\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(r.reason), std::string::npos)
        << "missing \"" << r.reason << "\" in " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

TEST(VarFile, UnreadableFilesStopQuarnWithTheReason) {
    TempPath folder;
    fs::create_directory(folder.Str());
    TempPath missing;
    // Larger than the 1 GiB cap without taking the disk space: a sparse file.
    TempPath huge;
    huge.Write("");
    fs::resize_file(huge.Str(), (uintmax_t{1} << 30) + 1);

    std::vector<Refusal> refusals = {
        {folder.Str(), "is a directory"},
        {missing.Str(),
         std::string("cannot read \"") + missing.Str() + "\": " + std::strerror(ENOENT)},
        {huge.Str(), "is larger than 1 GiB (1073741824 bytes)"},
    };
    if (fs::exists("/dev/zero")) {
        refusals.push_back({"/dev/zero", "is neither a regular file nor a pipe"});
    }
    for (const Refusal& r : refusals) {
        ExpectRefused(r);
    }
}

// ---- Several readings of one variable ----

// quarn hands the last reading of a variable its text instead of a copy:
// every reading before it, also in other expressions, after a failed one and
// under another case of the name, still sees the whole text, and so does the
// number read from it.
TEST(Variables, EveryReadingSeesTheWholeText) {
    TempPath file;
    file.Write("x 42\n");
    const QuarnRun run = RunQuarn(
        Eval({"--var-file", "f=" + file.Str(), "--var", "g=7", "Length ( $f )", "$F & \"|\" & $f",
              "Test_Fail ( 7 )", "Test_Number ( $f )", "Test_Echo ( $f ; $g )", "$g"}));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "5\nx 42\n|x 42\n\n?\n42\nx 42\n7\n7\n");
}

}  // namespace

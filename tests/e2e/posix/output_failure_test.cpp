// Every quarn command whose output cannot be written says so, with the
// system's reason, and exits with 3: standard output on a full device and
// closed.  Also files that report no size (/proc) and files that cannot be
// read at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/fixture_args.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/quarn_run.h"

namespace {

using testing_support::QuarnRun;

std::vector<std::string> Quarn(std::vector<std::string> args) {
    std::vector<std::string> argv = testing_support::ProgramCommand(testing_support::QuarnPath());
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::vector<std::string> WithPlugin(std::string command, std::vector<std::string> rest) {
    return Quarn(testing_support::FixtureArgs(std::move(command), std::move(rest)));
}

int OntoFullDevice() {
    const int fd = open("/dev/full", O_WRONLY);
    return fd >= 0 && dup2(fd, STDOUT_FILENO) >= 0 ? 0 : 99;
}

int Closed() {
    return close(STDOUT_FILENO) == 0 ? 0 : 99;
}

struct Command {
    const char* name;
    std::vector<std::string> argv;
    std::string input;
};

TEST(OutputFailure, EveryCommandReportsItWithTheReason) {
    const std::string big(100000, 'x');  // more than any stream buffer
    const std::vector<Command> commands = {
        {"eval", WithPlugin("eval", {"\"hello\""}), ""},
        {"eval of a large result", WithPlugin("eval", {"--var", "v=" + big, "$v"}), ""},
        {"eval --json", WithPlugin("eval", {"--json", "\"hello\""}), ""},
        {"repl", WithPlugin("repl", {}), "\"a\"\n\"b\"\n"},
        {"info", WithPlugin("info", {}), ""},
        {"info --json", WithPlugin("info", {"--json"}), ""},
        {"locales", Quarn({"locales"}), ""},
        {"--help", Quarn({"--help"}), ""},
        {"help eval", Quarn({"help", "eval"}), ""},
        {"--version", Quarn({"--version"}), ""},
    };
    const struct {
        const char* name;
        int (*setUp)();
        int error;
    } outputs[] = {{"full device", OntoFullDevice, ENOSPC}, {"closed", Closed, EBADF}};
    for (const auto& output : outputs) {
        for (const Command& c : commands) {
            const QuarnRun run = testing_support::RunProgram(c.argv, c.input, output.setUp);
            const std::string expected = std::string("quarn: cannot write to standard output: ") +
                                         std::strerror(output.error) + "\n";
            EXPECT_EQ(run.exitCode, 3) << c.name << ", " << output.name << ": " << run.err;
            EXPECT_TRUE(run.err.ends_with(expected))
                << c.name << ", " << output.name << ": " << run.err;
        }
    }
}

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// /proc files report the size 0 and are read to their end all the same.
TEST(VarFileSpecial, FileOfSizeZeroIsReadToItsEnd) {
    const std::string expected = ReadAll("/proc/version");
    ASSERT_FALSE(expected.empty());
    const QuarnRun run =
        testing_support::RunProgram(WithPlugin("eval", {"--var-file", "v=/proc/version", "$v"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected + "\n");
}

TEST(VarFileSpecial, UnreadableFileIsRefusedWithTheReason) {
    const QuarnRun run = testing_support::RunProgram(
        WithPlugin("eval", {"--var-file", "v=/proc/self/mem", "Length ( $v )"}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("quarn: --var-file v=/proc/self/mem: cannot read "
                                   "\"/proc/self/mem\": ") +
                           std::strerror(EIO) + "\n");
}

}  // namespace

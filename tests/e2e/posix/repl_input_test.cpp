// quarn repl given a standard input it cannot read: a directory, as the
// shell's "< folder" gives it.  (Windows has no such input.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/file.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/quarn_run.h"

namespace {

TEST(CliReplInput, ADirectoryAsInputIsAnError) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::filesystem::path err = dir / ("quarn-repl-err-" + std::to_string(getpid()));
    using testing_support::ShellCommand;
    const std::string command =
        ShellCommand(testing_support::ProgramCommand(testing_support::QuarnPath())) +
        " repl --plugin " + ShellCommand({FIXTURE_PLUGIN}) + " < " + ShellCommand({dir.string()}) +
        " > /dev/null 2> " + ShellCommand({err.string()});
    const int status = std::system(command.c_str());
    const std::string message = testing_support::ReadWholeFile(err);
    std::filesystem::remove(err);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(message, "quarn: cannot read standard input: Is a directory\n");
}

}  // namespace

// --var-file reads a pipe to its end (as in --var-file x=<(command)): quarn
// started by the shell at the end of a pipeline, the variable read from
// /dev/stdin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/file.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/quarn_run.h"

namespace {

TEST(VarFile, PipeIsReadToItsEnd) {
    char out[] = "/tmp/quarn-pipe-XXXXXX";
    const int fd = mkstemp(out);
    ASSERT_GE(fd, 0);
    close(fd);
    using testing_support::ShellCommand;
    const std::string command =
        "printf 'p\\r\\nq' | " +
        ShellCommand(testing_support::ProgramCommand(testing_support::QuarnPath())) +
        " eval --json --plugin " + ShellCommand({FIXTURE_PLUGIN}) +
        " --var-file v=/dev/stdin '$v' > " + ShellCommand({out});
    const int status = std::system(command.c_str());
    const std::string got = testing_support::ReadWholeFile(out);
    std::remove(out);
    ASSERT_EQ(status, 0) << command;
    EXPECT_NE(got.find("\"text\":\"p\\u000dq\""), std::string::npos) << got;
}

}  // namespace

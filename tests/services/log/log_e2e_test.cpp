// The log as a server administrator finds it: quarn copied into trees shaped
// like server installations, run as each kind of host.
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/services/log/quarn_tree.h"
#include "tests/support/platform_expect.h"

namespace {

using testing_support::kFallbackLog;
using testing_support::kServerLog;
using testing_support::kWebEngineLog;
using testing_support::LogMessages;
using testing_support::ParseLogLines;
using testing_support::QuarnTree;
using Lines = std::vector<std::string>;

const char* const kStars = "*****************************************";

Lines Banner(const std::string& hostName) {
    return {kStars,
            "Quarn Text Plug-In 7.0 started running under " + hostName + ".",
            "Running as a 64 bit Plug-in.",
            "Internal FM App version: 57",
            "Plug-in build number: 370",
            "Plug-in startup completed."};
}

struct ServerCase {
    int appType;
    const char* exeFolder;
    const char* logFile;
    const char* hostName;
    bool shutdownEntries;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << "application type " << c.appType << " in " << c.exeFolder;
}

class ServerLogTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerLogTest, OneRunWritesBannerAndShutdownIntoTheKindsFile) {
    const ServerCase& c = GetParam();
    QuarnTree tree(c.exeFolder);
    const auto run = tree.run({"eval", "--app-type", std::to_string(c.appType), "Zelvo_Version"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    Lines expected = Banner(c.hostName);
    if (c.shutdownEntries)
        expected.push_back("Plug-in shutdown completed.");
    const std::string content = tree.read(c.logFile);
    EXPECT_EQ(LogMessages(content), expected);
    for (const auto& line : ParseLogLines(content))
        EXPECT_EQ(line.label, "Quarn Text Plug-In");
    // The other kind's file is not made, nor the fallback.
    EXPECT_FALSE(tree.exists(c.logFile == std::string(kServerLog) ? kWebEngineLog : kServerLog));
    EXPECT_FALSE(tree.exists(kFallbackLog));
}

INSTANTIATE_TEST_SUITE_P(
    AppTypes, ServerLogTest,
    ::testing::Values(ServerCase{3, "D", kServerLog, "FileMaker Server", true},
                      ServerCase{7, "D", kServerLog, "FileMaker Server (SASE)", true},
                      ServerCase{4, "D1/D2/D3", kWebEngineLog, "FileMaker Web server", true},
                      ServerCase{8, "D1/D2/D3", kWebEngineLog, "FileMaker Web server (FMSE)",
                                 false}),
    [](const auto& info) { return "AppType" + std::to_string(info.param.appType); });

TEST(LogFiles, DesktopHostMakesNoFolderAndNoFile) {
    QuarnTree tree("D");
    const auto run = tree.run({"eval", "--app-type", "1", "Zelvo_Version"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(tree.exists("Logs"));
    EXPECT_FALSE(tree.exists(kFallbackLog));
}

TEST(LogFiles, FoldersAndFileHaveTheUsualPermissions) {
    if (!testing_support::HasPosixPermissions())
        GTEST_SKIP() << "no POSIX permissions on this platform";
    QuarnTree tree("D");
    ASSERT_EQ(tree.run({"eval", "--app-type", "3", "Zelvo_Version"}).exitCode, 0);
    const auto mode = [&](const char* relative) {
        struct stat info {};
        EXPECT_EQ(stat(tree.path(relative).c_str(), &info), 0) << relative;
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode("Logs"), 0755u);
    EXPECT_EQ(mode("Logs/Quarn Logs"), 0755u);
    EXPECT_EQ(mode(kServerLog), 0644u);
}

TEST(LogFiles, ExistingLogIsAppendedToAcrossRuns) {
    QuarnTree tree("D");
    ASSERT_EQ(tree.run({"eval", "--app-type", "3", "Zelvo_Version"}).exitCode, 0);
    const std::string first = tree.read(kServerLog);
    ASSERT_EQ(tree.run({"eval", "--app-type", "3", "Zelvo_Version"}).exitCode, 0);
    const std::string both = tree.read(kServerLog);
    ASSERT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(LogMessages(both.substr(first.size())), LogMessages(first));
}

TEST(LogFiles, RefusedUnregistrationIsReportedWithTheRemainingCount) {
    QuarnTree tree("D");
    // Refusing the first script step's unregistration stops the unregistration
    // with two entries (that step and the next) still registered.
    const auto run = tree.run(
        {"eval", "--app-type", "3", "--refuse-unregistration", "7265=-1", "Zelvo_Version"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines messages = LogMessages(tree.read(kServerLog));
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(Lines(messages.end() - 3, messages.end()),
              (Lines{"Plug-in shutdown error. Errorcode = -1",
                     "Plug-in shutdown PROBLEM: count of unregistered functions incorrect: 2",
                     "Plug-in shutdown completed."}));
}

TEST(LogFiles, RefusedRegistrationIsAStartupProblemExceptOnType8) {
    for (const int appType : {3, 8}) {
        SCOPED_TRACE(appType);
        QuarnTree tree(appType == 8 ? "D1/D2/D3" : "D");
        const auto run = tree.run({"eval", "--app-type", std::to_string(appType),
                                   "--refuse-registration", "9=-7", "Zelvo_Version"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Lines messages = LogMessages(tree.read(appType == 8 ? kWebEngineLog : kServerLog));
        const std::string problem = "Quarn Text Plug-In: startup problem, errorcode = -7";
        EXPECT_EQ(std::count(messages.begin(), messages.end(), problem), appType == 8 ? 0 : 1);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "Plug-in startup completed."), 1);
    }
}

TEST(LogFiles, TimestampIsNowInLocalTime) {
    QuarnTree tree("D");
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(tree.run({"eval", "--app-type", "3", "Zelvo_Version"}).exitCode, 0);
    const std::time_t after = std::time(nullptr);
    const auto lines = ParseLogLines(tree.read(kServerLog));
    ASSERT_FALSE(lines.empty());
    const auto format = [](std::time_t t) {
        const std::tm local = *std::localtime(&t);  // one thread here
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
        return std::string(buf);
    };
    for (const auto& line : lines) {
        EXPECT_GE(line.timestamp, format(before));
        EXPECT_LE(line.timestamp, format(after));
    }
}

}  // namespace

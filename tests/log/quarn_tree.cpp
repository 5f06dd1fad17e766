#include "tests/log/quarn_tree.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string PluginPath() {
    return QUARN_PLUGIN;
}

QuarnTree::QuarnTree(std::string_view executableFolder) {
    std::string pattern = (fs::temp_directory_path() / "quarn-tree-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    root_ = pattern;
    fs::create_directories(path(executableFolder));
    fs::create_directories(path("tmp"));
    exe_ = path(executableFolder) + "/quarn";
    fs::copy_file(QuarnPath(), exe_);
    fs::permissions(exe_, fs::perms::owner_all, fs::perm_options::add);
}

QuarnTree::~QuarnTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

bool QuarnTree::exists(std::string_view relative) const {
    return fs::exists(path(relative));
}

std::string QuarnTree::read(std::string_view relative) const {
    return Slurp(path(relative));
}

QuarnRun QuarnTree::run(const std::vector<std::string>& args) const {
    const std::string outPath = path("tmp/.out"), errPath = path("tmp/.err");
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        setenv("TMPDIR", path("tmp").c_str(), 1);
        umask(022);
        std::vector<std::string> all = {exe_, args.at(0), "--plugin", PluginPath()};
        all.insert(all.end(), args.begin() + 1, args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe_.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QuarnRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

std::vector<LogLine> ParseLogLines(std::string_view content) {
    static const std::regex kLine(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) \[([^\]]*)\] (.*))");
    std::vector<LogLine> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find("\r\n", start);
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "log ends without CR LF: " << content.substr(start);
            break;
        }
        const std::string line(content.substr(start, end - start));
        std::smatch m;
        if (std::regex_match(line, m, kLine))
            lines.push_back({m[1], m[2], m[3]});
        else
            ADD_FAILURE() << "not a log line: " << line;
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> LogMessages(std::string_view content) {
    std::vector<std::string> messages;
    for (const LogLine& line : ParseLogLines(content))
        messages.push_back(line.message);
    return messages;
}

}  // namespace testing_support

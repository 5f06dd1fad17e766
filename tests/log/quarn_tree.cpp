#include "tests/log/quarn_tree.h"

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

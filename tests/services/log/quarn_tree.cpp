#include "tests/services/log/quarn_tree.h"

#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/file.h"

namespace testing_support {

namespace fs = std::filesystem;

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
    return ReadWholeFile(path(relative));
}

namespace {

// Matches "YYYY-MM-DD HH:MM:SS [label] message"; returns false for anything else.
bool SplitLogLine(std::string_view line, LogLine& out) {
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd [";
    if (line.size() < kShape.size())
        return false;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const char c = line[i];
        const bool ok = kShape[i] == 'd' ? (c >= '0' && c <= '9') : c == kShape[i];
        if (!ok)
            return false;
    }
    const size_t close = line.find(']', kShape.size());
    if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != ' ')
        return false;
    out.timestamp = std::string(line.substr(0, kShape.size() - 2));
    out.label = std::string(line.substr(kShape.size(), close - kShape.size()));
    out.message = std::string(line.substr(close + 2));
    return true;
}

}  // namespace

std::vector<LogLine> ParseLogLines(std::string_view content) {
    std::vector<LogLine> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find("\r\n", start);
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "log ends without CR LF: " << content.substr(start);
            break;
        }
        const std::string_view line = content.substr(start, end - start);
        LogLine parsed;
        if (SplitLogLine(line, parsed))
            lines.push_back(std::move(parsed));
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

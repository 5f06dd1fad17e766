// A temporary folder tree shaped like a server installation, with a copy of
// the built quarn inside it, so that the folders the log is found from (the
// executable's path) lie in the tree.  The tree's own "tmp" folder is the
// temporary folder of every run, so a fallback log lands in it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/quarn_run.h"

namespace testing_support {

class QuarnTree {
public:
    // The tree R with quarn copied to R/<executableFolder>/quarn
    // ("D" or "D1/D2/D3").
    explicit QuarnTree(std::string_view executableFolder);
    ~QuarnTree();
    QuarnTree(const QuarnTree&) = delete;
    QuarnTree& operator=(const QuarnTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const {
        return root_ + "/" + std::string(relative);
    }
    bool exists(std::string_view relative) const;
    std::string read(std::string_view relative) const;

    // Runs the copy with these arguments and the built plug-in (no shell).
    QuarnRun run(const std::vector<std::string>& args) const;

private:
    std::string root_;
    std::string exe_;
};

// The plug-in file the tests load.
std::string PluginPath();

// The log's folder and files, relative to the tree's root.
inline constexpr const char* kServerLog = "Logs/Quarn Logs/Quarn Plugin FMServer.log";
inline constexpr const char* kWebEngineLog = "Logs/Quarn Logs/Quarn Plugin Web Engine.log";
inline constexpr const char* kFallbackLog = "tmp/QUARNDEBUGLOG.tmp";

struct LogLine {
    std::string timestamp;
    std::string label;
    std::string message;
};

// Splits a log file at CR LF into lines of "<timestamp> [<label>] <message>";
// a line that does not have that shape fails the calling test.
std::vector<LogLine> ParseLogLines(std::string_view content);
// Just the messages.
std::vector<std::string> LogMessages(std::string_view content);

}  // namespace testing_support

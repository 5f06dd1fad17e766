// The examples of a reference page, read from its Markdown.
//
// An example is a fenced block whose info string begins with "fmcalc"; the
// words after it that begin with "--" are options for quarn eval.  The block
// holds one or more calculations, separated by blank lines, each followed by
// a marker and what it answers:
//
//     CALCULATION            (one or more lines)
//     // result ...          then the answer, one line per line: a line
//                            ending in "¶" ends with a return, the last line
//                            only when the answer does; "‹…›" matches any text
//     // no result ...       the function leaves the result alone
//     // error N ...         the function gives the host error code N
//
// A fenced block whose info string holds "clipboard=FORMAT" is put on the
// clipboard, in that format, for the next example ("text" is plain text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace docs_testing {

// Stands for "any text" in an expected answer.
inline constexpr char kAnyText = '\x01';

struct Expectation {
    enum class Kind { kResult, kNoResult, kError };
    Kind kind = Kind::kResult;
    int error = 0;
    std::string pattern;  // UTF-8, returns as "\r", kAnyText for a marked part
};

struct Calculation {
    std::string expr;
    Expectation expect;
    int line = 0;  // of the marker, 1-based
};

struct ClipboardOffer {
    std::string format;  // "text" or a FileMaker snippet format such as "Mac-XMSS"
    std::string content;
};

struct Example {
    std::string name;  // the section's heading and the example's number in it
    std::string file;  // the page, as the caller names it
    int line = 0;      // of the opening fence, 1-based
    std::vector<std::string> options;
    std::vector<ClipboardOffer> clipboard;
    std::vector<Calculation> calculations;
};

struct Page {
    std::vector<Example> examples;
    std::vector<std::string> problems;  // blocks that do not read as examples
};

Page ParsePage(std::string_view markdown);

// Whether `text` is what `pattern` describes (kAnyText matching any run of
// characters, returns included).
bool MatchesPattern(std::string_view pattern, std::string_view text);

// The pattern as the page shows it: returns as "¶" and a line break, marked
// parts as "‹…›".
std::string ShowPattern(std::string_view pattern);

}  // namespace docs_testing

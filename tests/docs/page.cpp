#include "tests/docs/page.h"

#include <cctype>
#include <map>
#include <optional>
#include <sstream>

namespace docs_testing {

namespace {

const std::string kPilcrow = "\xC2\xB6";        // ¶
const std::string kOpenMark = "\xE2\x80\xB9";   // ‹
const std::string kCloseMark = "\xE2\x80\xBA";  // ›

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Words(std::string_view s) {
    std::istringstream in{std::string(s)};
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A heading as a test name: letters and digits, other runs as one "_".
std::string NameOf(std::string_view heading) {
    std::string name;
    for (const char c : heading) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "Page" : name;
}

// A marker line: "// result", "// no result" or "// error N", each
// optionally followed by a blank and a remark.
std::optional<Expectation> ReadMarker(const std::string& line) {
    const auto is = [&](std::string_view marker) {
        return line == marker || StartsWith(line, std::string(marker) + " ");
    };
    Expectation e;
    if (is("// result")) {
        e.kind = Expectation::Kind::kResult;
        return e;
    }
    if (is("// no result")) {
        e.kind = Expectation::Kind::kNoResult;
        return e;
    }
    if (StartsWith(line, "// error ")) {
        const std::vector<std::string> words = Words(line.substr(9));
        if (words.empty())
            return std::nullopt;
        try {
            size_t used = 0;
            e.error = std::stoi(words[0], &used);
            if (used != words[0].size())
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        e.kind = Expectation::Kind::kError;
        return e;
    }
    return std::nullopt;
}

// The shown answer as a pattern; an empty optional when a "‹" is not closed.
std::optional<std::string> PatternOf(const std::string& shown) {
    std::string pattern;
    size_t i = 0;
    while (i < shown.size()) {
        if (shown.compare(i, kOpenMark.size(), kOpenMark) == 0) {
            const size_t close = shown.find(kCloseMark, i);
            if (close == std::string::npos)
                return std::nullopt;
            pattern += kAnyText;
            i = close + kCloseMark.size();
        } else {
            pattern += shown[i++];
        }
    }
    return pattern;
}

class ExampleReader {
public:
    ExampleReader(const std::vector<std::string>& body, int firstLine, Example& example,
                  std::vector<std::string>& problems)
        : body_(body), firstLine_(firstLine), example_(example), problems_(problems) {}

    void Read() {
        while (i_ < body_.size()) {
            if (Trim(body_[i_]).empty()) {
                ++i_;
                continue;
            }
            if (!ReadCalculation())
                return;
        }
        if (example_.calculations.empty())
            Problem(firstLine_, "an example without a calculation");
    }

private:
    int LineNumber(size_t index) const { return firstLine_ + 1 + static_cast<int>(index); }

    void Problem(int line, const std::string& what) {
        problems_.push_back("line " + std::to_string(line) + ": " + what);
    }

    // One calculation with its marker and answer; false after a problem.
    bool ReadCalculation() {
        std::string expr;
        std::optional<Expectation> marker;
        for (; i_ < body_.size(); ++i_) {
            marker = ReadMarker(body_[i_]);
            if (marker)
                break;
            if (Trim(body_[i_]).empty()) {
                Problem(LineNumber(i_), "a blank line before the calculation's marker");
                return false;
            }
            expr += (expr.empty() ? "" : "\n") + body_[i_];
        }
        if (!marker) {
            Problem(LineNumber(i_ - 1), "a calculation without \"// result\"");
            return false;
        }
        if (expr.empty()) {
            Problem(LineNumber(i_), "a marker without a calculation");
            return false;
        }
        Calculation calc{expr, *marker, LineNumber(i_)};
        ++i_;
        std::vector<std::string> shown;
        for (; i_ < body_.size() && !Trim(body_[i_]).empty(); ++i_)
            shown.push_back(body_[i_]);
        if (calc.expect.kind != Expectation::Kind::kResult && !shown.empty()) {
            Problem(calc.line, "an answer after a marker that takes none");
            return false;
        }
        std::string answer;
        for (size_t k = 0; k < shown.size(); ++k) {
            const std::string& line = shown[k];
            if (EndsWith(line, kPilcrow)) {
                answer += line.substr(0, line.size() - kPilcrow.size()) + "\r";
            } else if (k + 1 == shown.size()) {
                answer += line;
            } else {
                Problem(calc.line + 1 + static_cast<int>(k),
                        "a line of the answer that does not end in \xC2\xB6 is not its last");
                return false;
            }
        }
        const std::optional<std::string> pattern = PatternOf(answer);
        if (!pattern) {
            Problem(calc.line, "a \xE2\x80\xB9 without its \xE2\x80\xBA");
            return false;
        }
        calc.expect.pattern = *pattern;
        example_.calculations.push_back(std::move(calc));
        return true;
    }

    const std::vector<std::string>& body_;
    const int firstLine_;
    Example& example_;
    std::vector<std::string>& problems_;
    size_t i_ = 0;
};

}  // namespace

Page ParsePage(std::string_view markdown) {
    Page page;
    const std::vector<std::string> lines = Lines(markdown);
    std::string section = "Page";
    std::map<std::string, int> counts;
    std::vector<ClipboardOffer> pending;
    int pendingLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (StartsWith(line, "#")) {
            section = NameOf(line);
            continue;
        }
        if (!StartsWith(line, "```"))
            continue;
        const int fenceLine = static_cast<int>(i) + 1;
        const std::vector<std::string> info = Words(line.substr(3));
        std::vector<std::string> body;
        for (++i; i < lines.size() && Trim(lines[i]) != "```"; ++i)
            body.push_back(lines[i]);
        if (i == lines.size()) {
            page.problems.push_back("line " + std::to_string(fenceLine) + ": an unclosed block");
            break;
        }
        std::optional<std::string> clipboardFormat;
        for (const std::string& word : info)
            if (StartsWith(word, "clipboard="))
                clipboardFormat = word.substr(10);
        if (clipboardFormat) {
            std::string content;
            for (size_t k = 0; k < body.size(); ++k)
                content += (k ? "\n" : "") + body[k];
            pending.push_back({*clipboardFormat, content});
            pendingLine = fenceLine;
            continue;
        }
        if (info.empty() || info[0] != "fmcalc")
            continue;
        Example example;
        example.name = section + "_" + std::to_string(++counts[section]);
        example.line = fenceLine;
        for (size_t k = 1; k < info.size(); ++k)
            if (StartsWith(info[k], "--"))
                example.options.push_back(info[k]);
        example.clipboard = std::move(pending);
        pending.clear();
        ExampleReader(body, fenceLine, example, page.problems).Read();
        page.examples.push_back(std::move(example));
    }
    if (!pending.empty())
        page.problems.push_back("line " + std::to_string(pendingLine) +
                                ": clipboard content with no example after it");
    return page;
}

bool MatchesPattern(std::string_view pattern, std::string_view text) {
    // Glob matching with one wildcard: on a mismatch, let the last wildcard
    // take one more character and try again from there.
    size_t p = 0, t = 0;
    size_t star = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == kAnyText) {
            star = p++;
            starText = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == kAnyText)
        ++p;
    return p == pattern.size();
}

std::string ShowPattern(std::string_view pattern) {
    std::string shown;
    for (const char c : pattern) {
        if (c == '\r')
            shown += kPilcrow + "\n";
        else if (c == kAnyText)
            shown += kOpenMark + "\xE2\x80\xA6" + kCloseMark;
        else
            shown += c;
    }
    return shown;
}

}  // namespace docs_testing

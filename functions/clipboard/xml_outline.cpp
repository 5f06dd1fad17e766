#include "functions/clipboard/xml_outline.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace clipboard {

namespace {

constexpr std::string_view kSnippetRoot = "fmxmlsnippet";
constexpr size_t kLongestReference = 12;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names: ASCII letters, '_' and ':' to start, also digits, '-' and '.' after;
// every non-ASCII character is taken as a name character.
bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// No character XML forbids.  The document is valid UTF-8 (it comes from a
// host text), so U+FFFE and U+FFFF are the only sequences to look for.
bool OnlyAllowedCharacters(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            return false;
        if (u == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE)
            return false;
    }
    return true;
}

bool IsAllowedCodePoint(uint32_t c) {
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

class Checker {
public:
    explicit Checker(std::string_view doc) : s_(doc) {}

    std::optional<XmlOutline> Run() {
        if (!OnlyAllowedCharacters(s_))
            return std::nullopt;
        if (s_.starts_with("\xEF\xBB\xBF"))
            pos_ = 3;
        if (Ahead("<?xml") && pos_ + 5 < s_.size() && IsSpace(s_[pos_ + 5]) && !SkipPastEnd("?>"))
            return std::nullopt;
        if (!Misc() || !Element() || !Misc() || pos_ != s_.size())
            return std::nullopt;
        return outline_;
    }

    // Skips whitespace, comments and processing instructions before the root
    // and reports whether the root starts as a host snippet.
    bool StartsAsSnippet() {
        if (s_.starts_with("\xEF\xBB\xBF"))
            pos_ = 3;
        if (Ahead("<?xml") && !SkipPastEnd("?>"))
            return false;
        if (!Misc() || !Ahead("<"))
            return false;
        const std::string_view rest = s_.substr(pos_ + 1);
        return rest.starts_with(kSnippetRoot) &&
               (rest.size() == kSnippetRoot.size() || !IsNameChar(rest[kSnippetRoot.size()]));
    }

private:
    bool Ahead(std::string_view what) const { return s_.substr(pos_).starts_with(what); }

    bool SkipPastEnd(std::string_view end) {
        const size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos)
            return false;
        pos_ = at + end.size();
        return true;
    }

    void SkipSpace() {
        while (pos_ < s_.size() && IsSpace(s_[pos_]))
            ++pos_;
    }

    std::string_view Name() {
        const size_t start = pos_;
        if (pos_ >= s_.size() || !IsNameStart(s_[pos_]))
            return {};
        while (pos_ < s_.size() && IsNameChar(s_[pos_]))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }

    // "<!--" already seen at pos_: the comment may not hold "--".
    bool Comment() {
        pos_ += 4;
        const size_t end = s_.find("--", pos_);
        if (end == std::string_view::npos || s_.substr(end).substr(0, 3) != "-->")
            return false;
        pos_ = end + 3;
        return true;
    }

    // "<?" already seen: a target name other than "xml", then anything to "?>".
    bool ProcessingInstruction() {
        pos_ += 2;
        const std::string_view target = Name();
        if (target.empty() || (target.size() == 3 && (target[0] | 0x20) == 'x' &&
                               (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l'))
            return false;
        if (pos_ < s_.size() && !IsSpace(s_[pos_]) && !Ahead("?>"))
            return false;
        return SkipPastEnd("?>");
    }

    // Whitespace, comments and processing instructions outside the root.
    bool Misc() {
        for (;;) {
            SkipSpace();
            if (Ahead("<!--")) {
                if (!Comment())
                    return false;
            } else if (Ahead("<?")) {
                if (!ProcessingInstruction())
                    return false;
            } else {
                return true;
            }
        }
    }

    // "&" at pos_: one of the five entities or a character reference.
    bool Reference() {
        // The longest reference that can be valid is "&#x10FFFF;" with two
        // leading zeros; looking no further keeps a run of '&' linear.
        const size_t semi = s_.substr(0, pos_ + kLongestReference).find(';', pos_);
        if (semi == std::string_view::npos)
            return false;
        const std::string_view ref = s_.substr(pos_ + 1, semi - pos_ - 1);
        pos_ = semi + 1;
        if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos")
            return true;
        if (ref.size() < 2 || ref[0] != '#')
            return false;
        const bool hex = ref[1] == 'x';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return false;
        uint32_t value = 0;
        for (char c : digits) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                digit = (c | 0x20) - 'a' + 10;
            else
                return false;
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        }
        return IsAllowedCodePoint(value);
    }

    // A quoted attribute value.
    bool AttributeValue(std::string_view& value) {
        if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
            return false;
        const char quote = s_[pos_++];
        const size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != quote) {
            if (s_[pos_] == '<')
                return false;
            if (s_[pos_] == '&') {
                if (!Reference())
                    return false;
            } else {
                ++pos_;
            }
        }
        if (pos_ >= s_.size())
            return false;
        value = s_.substr(start, pos_ - start);
        ++pos_;
        return true;
    }

    // A start tag after "<": its name and attributes; `empty` for "/>".
    bool StartTag(std::string_view& name, bool& empty) {
        ++pos_;
        name = Name();
        if (name.empty())
            return false;
        attributes_.clear();
        for (;;) {
            const size_t before = pos_;
            SkipSpace();
            if (Ahead("/>") || Ahead(">")) {
                empty = s_[pos_] == '/';
                pos_ += empty ? 2 : 1;
                return UniqueAttributes();
            }
            if (pos_ == before)  // attributes are separated by whitespace
                return false;
            const std::string_view attribute = Name();
            if (attribute.empty())
                return false;
            attributes_.push_back(attribute);
            SkipSpace();
            if (!Ahead("="))
                return false;
            ++pos_;
            SkipSpace();
            std::string_view value;
            if (!AttributeValue(value))
                return false;
            if (open_.empty() && attribute == "type")
                outline_.rootType = value;
        }
    }

    // Each attribute name once; sorted, so that many attributes stay cheap.
    bool UniqueAttributes() {
        std::sort(attributes_.begin(), attributes_.end());
        return std::adjacent_find(attributes_.begin(), attributes_.end()) == attributes_.end();
    }

    // The root element and everything in it, with a stack of open names.
    bool Element() {
        if (!Ahead("<"))
            return false;
        bool empty = false;
        std::string_view name;
        if (!StartTag(name, empty))
            return false;
        outline_.root = name;
        if (empty)
            return true;
        open_.push_back(name);
        while (!open_.empty()) {
            if (pos_ >= s_.size())
                return false;
            const char c = s_[pos_];
            if (c == '&') {
                if (!Reference())
                    return false;
            } else if (c != '<') {
                // Character data: on to the next character that may matter.
                if (c == ']' && Ahead("]]>"))
                    return false;
                pos_ = std::min(s_.find_first_of("<&]", pos_ + 1), s_.size());
            } else if (Ahead("</")) {
                pos_ += 2;
                if (Name() != open_.back())
                    return false;
                SkipSpace();
                if (!Ahead(">"))
                    return false;
                ++pos_;
                open_.pop_back();
            } else if (Ahead("<!--")) {
                if (!Comment())
                    return false;
            } else if (Ahead("<![CDATA[")) {
                pos_ += 9;
                if (!SkipPastEnd("]]>"))
                    return false;
            } else if (Ahead("<?")) {
                if (!ProcessingInstruction())
                    return false;
            } else {
                if (!StartTag(name, empty))
                    return false;
                if (open_.size() == 1 && outline_.firstChild.empty())
                    outline_.firstChild = name;
                if (!empty)
                    open_.push_back(name);
            }
        }
        return true;
    }

    std::string_view s_;
    size_t pos_ = 0;
    XmlOutline outline_;
    std::vector<std::string_view> open_;
    std::vector<std::string_view> attributes_;
};

}  // namespace

std::optional<XmlOutline> CheckWellFormed(std::string_view document) {
    return Checker(document).Run();
}

bool StartsAsSnippet(std::string_view document) {
    return Checker(document).StartsAsSnippet();
}

}  // namespace clipboard

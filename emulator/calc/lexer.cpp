#include "emulator/calc/lexer.h"

#include "unicode_text/utf16.h"

namespace emu::calc {
namespace {

constexpr char16_t kReturn = 0x0D;
constexpr char16_t kLineFeed = 0x0A;
constexpr char16_t kPilcrow = 0x00B6;
constexpr char16_t kNoBreakSpace = 0x00A0;

// Integer digits a number literal may have before the fixed point overflows.
constexpr int kMaxIntegerDigits = 20;

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == kReturn || c == kLineFeed;
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           (c >= 0x80 && c != kPilcrow && c != kNoBreakSpace);
}
bool IsNamePart(char16_t c) {
    return IsNameStart(c) || IsDigit(c);
}

__int128 Pow10(int n) {
    __int128 v = 1;
    while (n-- > 0) {
        v *= 10;
    }
    return v;
}

}  // namespace

bool Lexer::Next(Token& out, SyntaxError& error) {
    while (pos_ < src_.size() && IsSpace(src_[pos_])) {
        ++pos_;
    }
    out.offset = pos_;
    out.text.clear();
    if (pos_ >= src_.size()) {
        out.kind = TokenKind::kEnd;
        return true;
    }
    const char16_t c = src_[pos_];
    switch (c) {
        case u'"':
            return ReadText(out, error);
        case u'$':
            ++pos_;
            while (pos_ < src_.size() && IsNamePart(src_[pos_])) {
                out.text.push_back(src_[pos_++]);
            }
            if (out.text.empty()) {
                error = {out.offset, kCalcErrValueExpected, "\"$\" without a variable name"};
                return false;
            }
            out.kind = TokenKind::kVariable;
            return true;
        case kPilcrow:
            out.kind = TokenKind::kPilcrow;
            break;
        case u'(':
            out.kind = TokenKind::kLParen;
            break;
        case u')':
            out.kind = TokenKind::kRParen;
            break;
        case u';':
            out.kind = TokenKind::kSemicolon;
            break;
        case u'&':
            out.kind = TokenKind::kAmpersand;
            break;
        case u'<':
            out.kind = TokenKind::kLess;
            break;
        case u'>':
            out.kind = TokenKind::kGreater;
            break;
        case u'=':
            out.kind = TokenKind::kEqual;
            break;
        case u'-':
            out.kind = TokenKind::kMinus;
            break;
        default:
            if (IsDigit(c) || (c == u'.' && pos_ + 1 < src_.size() && IsDigit(src_[pos_ + 1]))) {
                return ReadNumber(out, error);
            }
            if (IsNameStart(c)) {
                ReadName(out);
                return true;
            }
            out.kind = TokenKind::kInvalid;
            out.text.push_back(c);
            break;
    }
    ++pos_;
    return true;
}

// A literal: \" is a quote, \\ a backslash, \¶ a pilcrow; ¶ is a return; a
// line feed (or CR LF) becomes a return; a backslash before anything else
// stays, with the character after it.
bool Lexer::ReadText(Token& out, SyntaxError& error) {
    const size_t start = pos_++;
    std::u16string& text = out.text;
    while (pos_ < src_.size()) {
        const char16_t c = src_[pos_++];
        if (c == u'"') {
            out.kind = TokenKind::kText;
            return true;
        }
        if (c == u'\\' && pos_ < src_.size()) {
            const char16_t n = src_[pos_];
            if (n == u'"' || n == u'\\' || n == kPilcrow) {
                text.push_back(n);
                ++pos_;
            } else {
                text.push_back(c);
            }
        } else if (c == kPilcrow || c == kLineFeed) {
            text.push_back(kReturn);
        } else if (c == kReturn) {
            text.push_back(kReturn);
            if (pos_ < src_.size() && src_[pos_] == kLineFeed) {
                ++pos_;
            }
        } else {
            text.push_back(c);
        }
    }
    error = {start, kCalcErrUnterminatedText, "text literal without its closing quote"};
    return false;
}

bool Lexer::ReadNumber(Token& out, SyntaxError& error) {
    const size_t start = pos_;
    __int128 whole = 0;
    int digits = 0;
    while (pos_ < src_.size() && IsDigit(src_[pos_])) {
        if (digits > 0 || src_[pos_] != u'0') {
            ++digits;
        }
        if (digits > kMaxIntegerDigits) {
            error = {start, kCalcErrGeneric, "number too large"};
            return false;
        }
        whole = whole * 10 + (src_[pos_++] - u'0');
    }
    __int128 fraction = 0;
    int places = 0;
    if (pos_ < src_.size() && src_[pos_] == u'.') {
        ++pos_;
        while (pos_ < src_.size() && IsDigit(src_[pos_])) {
            if (places < FMFixPt::kScale) {
                fraction = fraction * 10 + (src_[pos_] - u'0');
                ++places;
            }
            ++pos_;
        }
    }
    out.kind = TokenKind::kNumber;
    out.number = FMFixPt{};
    out.number.raw = whole * Pow10(FMFixPt::kScale) + fraction * Pow10(FMFixPt::kScale - places);
    out.text.assign(src_.substr(start, pos_ - start));
    return true;
}

void Lexer::ReadName(Token& out) {
    while (pos_ < src_.size() && IsNamePart(src_[pos_])) {
        out.text.push_back(src_[pos_++]);
    }
    out.kind = TokenKind::kName;
}

size_t ColumnOf(std::u16string_view source, size_t offset) {
    size_t column = 1;
    for (size_t i = 0; i < offset && i < source.size(); ++i) {
        const bool trailing = i > 0 && text::utf16::IsPairAt(source, i - 1);
        if (!trailing) {
            ++column;
        }
    }
    return column;
}

}  // namespace emu::calc

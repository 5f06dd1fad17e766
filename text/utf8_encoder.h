// UTF-16 to UTF-8 for text that leaves the plug-in outside the host (the
// terminal, a system library).
#pragma once

#include <string>
#include <string_view>

#include "text/utf16.h"

namespace text {

// The UTF-8 form of the units; a lone surrogate becomes U+FFFD and is
// counted in `substitutions` when it is given.
inline std::string Utf16ToUtf8(std::u16string_view s, int* substitutions = nullptr) {
    std::string out;
    out.reserve(s.size());
    int replaced = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (utf16::IsPairAt(s, i)) {
            c = utf16::CombinePair(s[i], s[i + 1]);
            ++i;
        } else if (utf16::IsSurrogate(c)) {
            c = utf16::kReplacementChar;
            ++replaced;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (substitutions)
        *substitutions = replaced;
    return out;
}

}  // namespace text

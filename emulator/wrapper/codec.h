// The byte codecs behind the host's encodings: UTF-8 decoding (utf8.cpp, the
// same on every platform; encoding with emu::encodeUtf8) and the Mac Roman
// table, one source per platform: encoding_posix.cpp (ICU), encoding_win.cpp
// (a table of our own).
#pragma once

#include <array>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace emu::detail {

inline constexpr char16_t kReplacementChar = 0xFFFD;

// UTF-8 to UTF-16; each ill-formed sequence becomes U+FFFD.
std::u16string decodeUtf8(std::string_view bytes);

// The character of each Mac Roman byte (Apple's mapping: 0xDB is the euro
// sign, 0xF0 the Apple logo in the private use area).
const std::array<char16_t, 256>& macRomanToUnicode();

inline int checkedLength(size_t size) {
    if (size > static_cast<size_t>(INT_MAX)) {
        throw std::length_error("text too long");
    }
    return static_cast<int>(size);
}

}  // namespace emu::detail

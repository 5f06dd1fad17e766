// The byte codecs behind the host's encodings: UTF-8 decoding (utf8.cpp, the
// same on every platform; encoding with emu::EncodeUtf8) and the Mac Roman
// table, one source per platform: posix/encoding.cpp (ICU), windows/encoding.cpp
// (a table of our own).
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace emu::detail {

inline constexpr char16_t kReplacementChar = 0xFFFD;

// UTF-8 to UTF-16; each ill-formed sequence becomes U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);

// The character of each Mac Roman byte (Apple's mapping: 0xDB is the euro
// sign, 0xF0 the Apple logo in the private use area).
const std::array<char16_t, 256>& MacRomanToUnicode();

// The other encodings the host names by number (3 and 5 to 36: Windows
// and ISO code pages, Mac and Asian encodings), through the platform's
// converters (posix/encoding.cpp: ICU; windows/encoding.cpp: the system's code
// pages).  Each answers false for a number that is none of them.
// Decoding: an ill-formed sequence becomes U+FFFD.
bool DecodeCodePage(std::string_view bytes, int32_t encoding, std::u16string& out);
// Encoding: whole characters while they fit in `room` bytes; a character
// without a form in the encoding becomes '?'.
bool EncodeCodePageInto(std::u16string_view text, int32_t encoding, char* out, size_t room,
                        size_t& written);

inline int CheckedLength(size_t size) {
    if (size > static_cast<size_t>(INT_MAX)) {
        throw std::length_error("text too long");
    }
    return static_cast<int>(size);
}

}  // namespace emu::detail

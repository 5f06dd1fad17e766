// Byte classes of the XML scanner, one constant table indexed by byte value.
// Every byte of a multi-byte UTF-8 character (0x80..0xFF) counts as a name
// start and a name character, so names in any script are read whole.
#pragma once

#include <array>
#include <cstdint>

namespace xml {

inline constexpr uint8_t kNameStart = 0x02;
inline constexpr uint8_t kNameChar = 0x04;
inline constexpr uint8_t kSpace = 0x08;

namespace detail {
constexpr std::array<uint8_t, 256> MakeCharClasses() {
    std::array<uint8_t, 256> t{};
    const auto nameStart = [&](int c) { t[c] |= kNameStart | kNameChar; };
    nameStart(':');
    nameStart('_');
    for (int c = 'A'; c <= 'Z'; ++c)
        nameStart(c);
    for (int c = 'a'; c <= 'z'; ++c)
        nameStart(c);
    for (int c = 0x80; c <= 0xFF; ++c)
        nameStart(c);
    t['-'] |= kNameChar;
    t['.'] |= kNameChar;
    for (int c = '0'; c <= '9'; ++c)
        t[c] |= kNameChar;
    for (int c : {0x09, 0x0A, 0x0D, 0x20})
        t[c] |= kSpace;
    return t;
}
}  // namespace detail

inline constexpr std::array<uint8_t, 256> kXmlCharClasses = detail::MakeCharClasses();

inline bool IsNameStart(unsigned char c) {
    return (kXmlCharClasses[c] & kNameStart) != 0;
}
inline bool IsNameChar(unsigned char c) {
    return (kXmlCharClasses[c] & kNameChar) != 0;
}
inline bool IsXmlSpace(unsigned char c) {
    return (kXmlCharClasses[c] & kSpace) != 0;
}

}  // namespace xml

// UTF-8 and Mac Roman on Windows.  Encoding UTF-8 goes through the system's
// WideCharToMultiByte (a lone surrogate becomes U+FFFD).  Decoding is our
// own: the system's MultiByteToWideChar puts a different number of U+FFFD
// for some ill-formed input than the host does, which replaces each maximal
// ill-formed subsequence by one U+FFFD (the Unicode standard's recommended
// practice, as on Linux).  Mac Roman is a table of our own: the system's code
// page 10000 is an older form of it (0xDB the currency sign, not the euro
// sign), and the emulator reads bytes the same way on every platform.
#include <windows.h>

#include <array>
#include <stdexcept>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"

namespace emu {
namespace detail {

namespace {

// Bytes 0x80 to 0xFF; bytes below 0x80 are ASCII.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 0x80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 0x88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 0x90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 0x98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // 0xA0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // 0xA8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // 0xB0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // 0xB8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // 0xC0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // 0xC8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // 0xD0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // 0xD8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // 0xE0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // 0xE8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // 0xF0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // 0xF8
};

}  // namespace

const std::array<char16_t, 256>& macRomanToUnicode() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> toUnicode{};
        for (int byte = 0; byte < 0x80; ++byte) {
            toUnicode[byte] = static_cast<char16_t>(byte);
        }
        for (int byte = 0x80; byte < 0x100; ++byte) {
            toUnicode[byte] = kMacRomanHigh[byte - 0x80];
        }
        return toUnicode;
    }();
    return table;
}

std::u16string decodeUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        // The sequence's length and the range its second byte must lie in
        // (the well-formed sequences of the Unicode standard, table 3-7).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        char32_t c = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        size_t taken = 1;
        while (length != 0 && taken < length && i + taken < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + taken]);
            if (next < low || next > high) {
                break;
            }
            c = (c << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        i += taken;
        if (length == 0 || taken < length) {
            text.push_back(kReplacementChar);  // the maximal ill-formed subsequence
        } else if (c < 0x10000) {
            text.push_back(static_cast<char16_t>(c));
        } else {
            text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return text;
}

}  // namespace detail

std::string encodeUtf8(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = detail::checkedLength(text.size());
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, units, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        throw std::runtime_error("UTF-8 encoding failed");
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, units, length, bytes.data(), needed, nullptr, nullptr);
    return bytes;
}

}  // namespace emu

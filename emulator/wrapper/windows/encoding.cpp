// Mac Roman on Windows: a table of our own, since the system's code page
// 10000 is an older form of it (0xDB the currency sign, not the euro sign)
// and the emulator reads bytes the same way on every platform.
#include <windows.h>

#include <array>
#include <cstring>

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

const std::array<char16_t, 256>& MacRomanToUnicode() {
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

}  // namespace detail
}  // namespace emu

// ---- The other encodings, through the system's code pages ----
namespace emu::detail {
namespace {

UINT CodePage(int32_t encoding) {
    static constexpr UINT kPages[37] = {
        0,     0,     0,     1252,  0,     28591, 10001, 932,   10003, 949,   1361,  10002, 950,
        10008, 936,   10007, 1251,  28595, 10029, 1250,  28592, 10081, 1254,  28593, 28599, 1257,
        28594, 10004, 1256,  28596, 10006, 1253,  28597, 10005, 1255,  28598, 28605};
    return (encoding >= 0 && encoding < 37) ? kPages[encoding] : 0;
}

}  // namespace

bool DecodeCodePage(std::string_view bytes, int32_t encoding, std::u16string& out) {
    const UINT page = CodePage(encoding);
    if (page == 0) {
        return false;
    }
    out.clear();
    if (bytes.empty()) {
        return true;
    }
    const int length = CheckedLength(bytes.size());
    const int n = MultiByteToWideChar(page, 0, bytes.data(), length, nullptr, 0);
    out.assign(static_cast<size_t>(n > 0 ? n : 0), u'\0');
    if (n > 0) {
        MultiByteToWideChar(page, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()),
                            n);
    }
    return true;
}

bool EncodeCodePageInto(std::u16string_view text, int32_t encoding, char* out, size_t room,
                        size_t& written) {
    const UINT page = CodePage(encoding);
    if (page == 0) {
        return false;
    }
    written = 0;
    char piece[16];
    size_t i = 0;
    while (i < text.size()) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        const int units = pair ? 2 : 1;
        int n = WideCharToMultiByte(page, 0, reinterpret_cast<const wchar_t*>(text.data() + i),
                                    units, piece, sizeof piece, "?", nullptr);
        if (n <= 0) {
            piece[0] = '?';
            n = 1;
        }
        if (written + static_cast<size_t>(n) > room) {
            break;
        }
        if (out != nullptr) {
            std::memcpy(out + written, piece, static_cast<size_t>(n));
        }
        written += static_cast<size_t>(n);
        i += static_cast<size_t>(units);
    }
    return true;
}

}  // namespace emu::detail

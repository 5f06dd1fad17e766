// The host's byte encodings through ICU: the Mac Roman table built once
// from ICU's Mac OS Roman mapping, and the other encodings by converter.
#include <unicode/ucnv.h>
#include <unicode_text/utf16.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"

namespace emu {
namespace detail {

const std::array<char16_t, 256>& MacRomanToUnicode() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> toUnicode{};
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("macintosh", &status);
        if (U_FAILURE(status)) {
            throw std::runtime_error("no Mac Roman converter");
        }
        for (int byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            UChar out[2] = {kReplacementChar, 0};
            status = U_ZERO_ERROR;
            ucnv_reset(converter);
            const int32_t n = ucnv_toUChars(converter, out, 2, &in, 1, &status);
            toUnicode[byte] = (U_SUCCESS(status) && n == 1) ? out[0] : kReplacementChar;
        }
        ucnv_close(converter);
        return toUnicode;
    }();
    return table;
}

}  // namespace detail
}  // namespace emu

// ---- The other encodings, through ICU's converters ----
// ICU has no converter for the Mac Japanese, Korean, Chinese, Arabic and
// Hebrew encodings nor for Johab; the nearest standard encodings of those
// scripts stand in for them (docs/host-interface.md).
namespace emu::detail {
namespace {

const char* ConverterName(int32_t encoding) {
    static constexpr const char* kNames[37] = {nullptr,
                                               nullptr,
                                               nullptr,
                                               "windows-1252",
                                               nullptr,
                                               "ISO-8859-1",
                                               "Shift_JIS",
                                               "windows-932",
                                               "EUC-KR",
                                               "windows-949",
                                               "windows-949",
                                               "Big5",
                                               "windows-950",
                                               "GB2312",
                                               "windows-936",
                                               "x-mac-cyrillic",
                                               "windows-1251",
                                               "ISO-8859-5",
                                               "x-mac-centraleurroman",
                                               "windows-1250",
                                               "ISO-8859-2",
                                               "x-mac-turkish",
                                               "windows-1254",
                                               "ISO-8859-3",
                                               "ISO-8859-9",
                                               "windows-1257",
                                               "ISO-8859-4",
                                               "windows-1256",
                                               "windows-1256",
                                               "ISO-8859-6",
                                               "x-mac-greek",
                                               "windows-1253",
                                               "ISO-8859-7",
                                               "ISO-8859-8",
                                               "windows-1255",
                                               "ISO-8859-8",
                                               "ISO-8859-15"};
    return (encoding >= 0 && encoding < 37) ? kNames[encoding] : nullptr;
}

struct CloseConverter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, CloseConverter>;

Converter Open(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &status));
    if (U_FAILURE(status)) {
        throw std::runtime_error("no converter for a host encoding");
    }
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    return c;
}

}  // namespace

bool DecodeCodePage(std::string_view bytes, int32_t encoding, std::u16string& out) {
    const char* name = ConverterName(encoding);
    if (name == nullptr) {
        return false;
    }
    Converter c = Open(name);
    out.assign(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(c.get(), out.data(), CheckedLength(out.size()), bytes.data(),
                                    CheckedLength(bytes.size()), &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("decoding failed");
    }
    out.resize(static_cast<size_t>(n));
    return true;
}

bool EncodeCodePageInto(std::u16string_view text, int32_t encoding, char* out, size_t room,
                        size_t& written) {
    const char* name = ConverterName(encoding);
    if (name == nullptr) {
        return false;
    }
    Converter c = Open(name);
    written = 0;
    char piece[16];
    size_t i = 0;
    while (i < text.size()) {
        const size_t units =
            (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) ? 2 : 1;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(c.get(), piece, sizeof piece, text.data() + i,
                                          static_cast<int32_t>(units), &status);
        if (U_FAILURE(status) || n <= 0) {
            piece[0] = '?';
        }
        const size_t length = U_FAILURE(status) || n <= 0 ? 1 : static_cast<size_t>(n);
        if (written + length > room) {
            break;
        }
        if (out != nullptr) {
            std::memcpy(out + written, piece, length);
        }
        written += length;
        i += units;
    }
    return true;
}

}  // namespace emu::detail

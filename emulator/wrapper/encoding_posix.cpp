// UTF-8 and Mac Roman through ICU: UTF-8 with ICU's substituting converters,
// Mac Roman as a table built once from ICU's Mac OS Roman mapping.
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <stdexcept>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"

namespace emu {
namespace detail {

const std::array<char16_t, 256>& macRomanToUnicode() {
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

std::u16string decodeUtf8(std::string_view bytes) {
    const int32_t length = checkedLength(bytes.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8WithSub(nullptr, 0, &needed, bytes.data(), length, kReplacementChar, nullptr,
                         &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 decoding failed");
    }
    std::u16string text(static_cast<size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text.data(), needed, &needed, bytes.data(), length, kReplacementChar,
                         nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 decoding failed");
    }
    return text;
}

}  // namespace detail

std::string encodeUtf8(std::u16string_view text) {
    const int32_t length = detail::checkedLength(text.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8WithSub(nullptr, 0, &needed, text.data(), length, detail::kReplacementChar, nullptr,
                       &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 encoding failed");
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), needed, &needed, text.data(), length, detail::kReplacementChar,
                       nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 encoding failed");
    }
    return bytes;
}

}  // namespace emu

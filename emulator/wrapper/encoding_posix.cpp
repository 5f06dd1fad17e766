// Mac Roman through ICU: a table built once from ICU's Mac OS Roman mapping.
#include <unicode/ucnv.h>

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

}  // namespace detail
}  // namespace emu

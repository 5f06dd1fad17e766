// Case-insensitive matching by Unicode simple case folding.  Simple folding
// maps each code point to one code point of the same UTF-16 length, so a
// folded text lines up unit for unit with the original and positions found
// in it are positions in the original.
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "emulator/emulator.h"
#include "emulator/wrapper/internal.h"

namespace emu {

std::u16string foldCase(std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char16_t u = text[i];
        if (U16_IS_LEAD(u) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            const UChar32 f =
                u_foldCase(U16_GET_SUPPLEMENTARY(u, text[i + 1]), U_FOLD_CASE_DEFAULT);
            if (U_IS_SUPPLEMENTARY(f)) {
                folded.push_back(U16_LEAD(f));
                folded.push_back(U16_TRAIL(f));
            } else {  // never happens with the current Unicode data
                folded.push_back(u);
                folded.push_back(text[i + 1]);
            }
            i += 2;
        } else {
            const UChar32 f = U16_IS_SURROGATE(u) ? u : u_foldCase(u, U_FOLD_CASE_DEFAULT);
            folded.push_back(U_IS_BMP(f) ? static_cast<char16_t>(f) : u);
            ++i;
        }
    }
    return folded;
}

namespace detail {

uint32_t findIgnoringCase(std::u16string_view text, std::u16string_view needle, uint32_t from) {
    if (from > text.size()) {
        return FMX_NPOS;
    }
    // Fold only from the start position on (one unit earlier when it splits
    // a surrogate pair, so the pair folds as it does in the whole text).
    size_t base = from;
    if (base > 0 && base < text.size() && U16_IS_TRAIL(text[base]) && U16_IS_LEAD(text[base - 1])) {
        --base;
    }
    const std::u16string foldedText = foldCase(text.substr(base));
    const std::u16string foldedNeedle = foldCase(needle);
    const size_t at = foldedText.find(foldedNeedle, from - base);
    return at == std::u16string::npos ? FMX_NPOS : static_cast<uint32_t>(at + base);
}

}  // namespace detail
}  // namespace emu

// Unicode simple case folding through ICU.  Simple folding maps each code
// point to one code point of the same UTF-16 length.
#include <unicode/uchar.h>
#include <unicode_text/utf16.h>

#include "emulator/emulator.h"

namespace emu {

std::u16string FoldCase(std::u16string_view text) {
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

}  // namespace emu

// Upper- and lower-casing through ICU's simple case mappings: each code
// point maps to one code point, so a text keeps its length (and its style
// runs their places).
#include <unicode/uchar.h>
#include <unicode_text/utf16.h>

#include "emulator/wrapper/internal.h"

namespace emu::detail {
namespace {

template <class Map>
void MapInPlace(std::u16string& text, Map map) {
    size_t i = 0;
    while (i < text.size()) {
        const char16_t u = text[i];
        if (U16_IS_LEAD(u) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            const UChar32 m = map(U16_GET_SUPPLEMENTARY(u, text[i + 1]));
            if (U_IS_SUPPLEMENTARY(m)) {
                text[i] = U16_LEAD(m);
                text[i + 1] = U16_TRAIL(m);
            }
            i += 2;
        } else {
            if (!U16_IS_SURROGATE(u)) {
                const UChar32 m = map(u);
                if (U_IS_BMP(m)) {
                    text[i] = static_cast<char16_t>(m);
                }
            }
            ++i;
        }
    }
}

}  // namespace

void UpperInPlace(std::u16string& text) {
    MapInPlace(text, [](UChar32 c) { return u_toupper(c); });
}

void LowerInPlace(std::u16string& text) {
    MapInPlace(text, [](UChar32 c) { return u_tolower(c); });
}

}  // namespace emu::detail

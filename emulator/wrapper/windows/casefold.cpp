// Case folding through the system's linguistic case tables (LCMapStringEx
// of the invariant locale with LCMAP_LINGUISTIC_CASING; the plain tables
// leave ς, ẞ and the Kelvin sign alone): the text is upper-cased and the
// result lower-cased, so all case forms of a letter end as one (Σ σ ς; K k
// and the Kelvin sign; µ and μ).  Both mappings go unit by unit, so the
// folded text has the original's length.  Two corrections make the result
// Unicode simple case folding: the dotted capital I (U+0130) and the
// dotless small i (U+0131) stay as they are (folding has no mapping for
// them, the tables take them to i and I), and Cherokee folds to its capital
// letters (the tables end at the small ones).
#include <windows.h>

#include <stdexcept>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"

namespace emu {
namespace {

std::u16string MapCase(std::u16string_view text, DWORD flags) {
    std::u16string mapped(text.size(), u'\0');
    const int length = detail::CheckedLength(text.size());
    const int n = LCMapStringEx(
        LOCALE_NAME_INVARIANT, flags, reinterpret_cast<const wchar_t*>(text.data()), length,
        reinterpret_cast<wchar_t*>(mapped.data()), length, nullptr, nullptr, 0);
    if (n != length) {
        return std::u16string(text);  // never the case for the two case mappings
    }
    return mapped;
}

}  // namespace

std::u16string FoldCase(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    constexpr DWORD kLinguistic = LCMAP_LINGUISTIC_CASING;
    std::u16string folded =
        MapCase(MapCase(text, LCMAP_UPPERCASE | kLinguistic), LCMAP_LOWERCASE | kLinguistic);
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t& f = folded[i];
        if (text[i] == u'\u0130' || text[i] == u'\u0131') {
            f = text[i];
        } else if (f >= 0xAB70 && f <= 0xABBF) {  // Cherokee small letters
            f = static_cast<char16_t>(f - 0xAB70 + 0x13A0);
        } else if (f >= 0x13F8 && f <= 0x13FD) {
            f = static_cast<char16_t>(f - 8);
        }
    }
    return folded;
}

}  // namespace emu

// Case folding through the system's case tables (LCMapStringEx of the
// invariant locale): the text is upper-cased and the result lower-cased, so
// all case forms of a letter end as one (Σ σ ς; K k and the Kelvin sign; µ
// and μ).  Both mappings go unit by unit, so the folded text has the
// original's length.  The dotted capital I (U+0130) and the dotless small i
// (U+0131) stay as they are: simple case folding has no mapping for them,
// while the system's tables take them to i and I.
#include <windows.h>

#include <stdexcept>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"

namespace emu {
namespace {

std::u16string mapCase(std::u16string_view text, DWORD flags) {
    std::u16string mapped(text.size(), u'\0');
    const int length = detail::checkedLength(text.size());
    const int n = LCMapStringEx(
        LOCALE_NAME_INVARIANT, flags, reinterpret_cast<const wchar_t*>(text.data()), length,
        reinterpret_cast<wchar_t*>(mapped.data()), length, nullptr, nullptr, 0);
    if (n != length) {
        return std::u16string(text);  // never the case for the two case mappings
    }
    return mapped;
}

}  // namespace

std::u16string foldCase(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    std::u16string folded = mapCase(mapCase(text, LCMAP_UPPERCASE), LCMAP_LOWERCASE);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\u0130' || text[i] == u'\u0131') {
            folded[i] = text[i];
        }
    }
    return folded;
}

}  // namespace emu

// Upper- and lower-casing through the system's linguistic case tables of
// the invariant locale, unit by unit, so a text keeps its length (and its
// style runs their places).
#include <windows.h>

#include "emulator/wrapper/codec.h"
#include "emulator/wrapper/internal.h"

namespace emu::detail {
namespace {

void MapInPlace(std::u16string& text, DWORD flags) {
    if (text.empty()) {
        return;
    }
    const int length = CheckedLength(text.size());
    std::u16string mapped(text.size(), u'\0');
    const int n =
        LCMapStringEx(LOCALE_NAME_INVARIANT, flags | LCMAP_LINGUISTIC_CASING,
                      reinterpret_cast<const wchar_t*>(text.data()), length,
                      reinterpret_cast<wchar_t*>(mapped.data()), length, nullptr, nullptr, 0);
    if (n == length) {
        text = std::move(mapped);
    }
}

}  // namespace

void UpperInPlace(std::u16string& text) {
    MapInPlace(text, LCMAP_UPPERCASE);
}

void LowerInPlace(std::u16string& text) {
    MapInPlace(text, LCMAP_LOWERCASE);
}

}  // namespace emu::detail

// Locale collation for the calculation engine's text comparisons, through the
// system's CompareStringEx.  A locale tag "de_DE" is the locale name "de-DE";
// an empty tag, or one the system does not know, compares by the invariant
// locale.  String sort: hyphens and apostrophes weigh like other symbols
// instead of being passed over.
#include <windows.h>

#include <string>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"

namespace emu {
namespace {

std::wstring LocaleName(const std::string& tag) {
    std::wstring name;
    for (const char c : tag) {
        name.push_back(c == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    if (name.empty() || !IsValidLocaleName(name.c_str())) {
        return LOCALE_NAME_INVARIANT;
    }
    return name;
}

}  // namespace

int Collate(std::u16string_view a, std::u16string_view b, const std::string& localeTag) {
    const std::wstring name = LocaleName(localeTag);
    const int r =
        CompareStringEx(name.c_str(), SORT_STRINGSORT, reinterpret_cast<const wchar_t*>(a.data()),
                        detail::CheckedLength(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                        detail::CheckedLength(b.size()), nullptr, nullptr, 0);
    if (r == 0) {
        const int raw = a.compare(b);
        return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
    }
    return r - CSTR_EQUAL;
}

}  // namespace emu

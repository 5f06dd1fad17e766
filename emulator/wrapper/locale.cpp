// FM_Locale_*: a locale made from the host's locale type.  The system type
// (1) and any type the emulator has no language for take the session's
// locale (quarn's --locale); a language type takes that language's usual
// locale; 0 (none) is the empty locale.
#include <array>
#include <utility>

#include "emulator/calc/calc.h"
#include "emulator/wrapper/entry.h"

using emu::detail::call;
using emu::detail::Need;
using emu::detail::Op;

namespace {

constexpr std::array<std::pair<int32_t, const char*>, 31> kLanguages = {{
    {16, "ca_ES"}, {17, "hr_HR"}, {18, "cs_CZ"}, {19, "da_DK"}, {20, "nl_NL"}, {21, "en_US"},
    {22, "fi_FI"}, {23, "fi_FI"}, {24, "fr_FR"}, {25, "de_DE"}, {26, "de_DE"}, {27, "el_GR"},
    {28, "hu_HU"}, {29, "is_IS"}, {30, "it_IT"}, {31, "ja_JP"}, {32, "nb_NO"}, {33, "pl_PL"},
    {34, "pt_PT"}, {35, "ro_RO"}, {36, "ru_RU"}, {37, "sk_SK"}, {38, "sl_SI"}, {39, "es_ES"},
    {40, "es_ES"}, {41, "sv_SE"}, {42, "sv_SE"}, {43, "tr_TR"}, {44, "uk_UA"}, {45, "zh_CN"},
    {76, "ko_KR"},
}};

FMLocale LocaleOf(int32_t type) {
    FMLocale locale;
    locale.type = type;
    if (type == 0) {
        return locale;
    }
    for (const auto& [language, tag] : kLanguages) {
        if (language == type) {
            locale.tag = tag;
            return locale;
        }
    }
    locale.tag = emu::calc::SessionLocale();
    return locale;
}

}  // namespace

FMLocale* FM_Locale_Constructor1(int32_t inputType, fmx_err* e) {
    return emu::detail::constructWith<FMLocale>(Op::FM_Locale_Constructor1, e,
                                                [&] { return LocaleOf(inputType); });
}

FMLocale* FM_Locale_Constructor2(const FMLocale* copy, fmx_err* e) {
    return emu::detail::constructWith<FMLocale>(Op::FM_Locale_Constructor2, e,
                                                [&] { return Need(copy); });
}

FMLocale* FM_Locale_operatorAS(FMLocale* l, const FMLocale* rhs, fmx_err* e) {
    return call<FMLocale*>(Op::FM_Locale_operatorAS, e, [&] {
        Need(l) = Need(rhs);
        return l;
    });
}

void FM_Locale_Delete(FMLocale* l, fmx_err* e) {
    emu::detail::Destroy(Op::FM_Locale_Delete, e, l);
}

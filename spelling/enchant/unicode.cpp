#include "spelling/enchant/unicode.h"

#include <unicode/ustring.h>

#include <algorithm>

namespace spelling::enchant {

namespace {
constexpr UChar32 kReplacement = 0xFFFD;

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string ToUtf8(std::u16string_view units, int* substitutions) {
    std::string out(units.size() * 3, '\0');
    int32_t length = 0;
    int32_t subs = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, units.data(),
                       static_cast<int32_t>(units.size()), kReplacement, &subs, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    if (substitutions)
        *substitutions = subs;
    return out;
}

std::u16string FromUtf8(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, bytes.data(),
                         static_cast<int32_t>(bytes.size()), kReplacement, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string ToDictionaryTag(std::u16string_view tag) {
    std::string out = ToUtf8(tag);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

std::u16string FromDictionaryTag(std::string_view tag) {
    std::u16string out = FromUtf8(tag);
    std::replace(out.begin(), out.end(), u'_', u'-');
    return out;
}

bool SameDictionaryTag(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace spelling::enchant

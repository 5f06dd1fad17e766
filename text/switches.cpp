#include "text/switches.h"

namespace text {

bool HasSwitch(host::TextView switches, const char* name) {
    host::Text needle;
    needle.assign(name, kFmxEncAsciiAlt);
    return switches.findIgnoringCase(needle, 0) != host::kNpos;
}

namespace {
unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}
}  // namespace

bool ContainsIgnoringAsciiCase(std::string_view haystack, std::string_view needle) {
    if (needle.empty())
        return true;
    if (needle.size() > haystack.size())
        return false;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && FoldAscii(static_cast<unsigned char>(haystack[i + k])) ==
                                        FoldAscii(static_cast<unsigned char>(needle[k])))
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

}  // namespace text

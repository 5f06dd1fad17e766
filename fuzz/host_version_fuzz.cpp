// The host's version text, as init receives it: any UTF-16 units.  The
// reading must never fault, and must answer 0 or a code that ends in a 0
// digit for readable versions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plugin/compatibility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    // The host's text ends at its first zero unit.
    text.resize(std::char_traits<char16_t>::length(text.c_str()));

    const uint32_t code = plugin::ParseHostVersion(text.c_str());
    // Without a blank after position 0 there is no version to read.
    const size_t blank = text.rfind(u' ');
    if ((blank == std::u16string::npos || blank == 0) && code != 0)
        std::abort();
    // The same text again gives the same code: nothing is kept between calls.
    if (plugin::ParseHostVersion(text.c_str()) != code)
        std::abort();
    return 0;
}

// The locales this host knows: ICU's available locales, whose collation the
// engine's comparisons use.
#include <unicode/uloc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/calc/calc.h"

namespace emu::calc {

std::vector<std::string> KnownLocales() {
    std::vector<std::string> tags;
    const int32_t count = uloc_countAvailable();
    tags.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        tags.emplace_back(uloc_getAvailable(i));
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

}  // namespace emu::calc

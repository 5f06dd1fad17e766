// Switches: options recognised by name anywhere in a free text, ignoring case.
#pragma once

#include <string_view>

#include "host/text.h"

namespace text {

// True when `name` occurs anywhere in `switches`, compared as the host's
// case-insensitive find compares ("-desc" is set by "-DESCENDING").
bool HasSwitch(host::TextView switches, const char* name);

// Byte search folding only ASCII A..Z to a..z.  An empty needle is always
// found; a needle longer than the haystack never is.
bool ContainsIgnoringAsciiCase(std::string_view haystack, std::string_view needle);

}  // namespace text

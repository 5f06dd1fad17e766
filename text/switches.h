// Switches: options recognised by name anywhere in a free text, ignoring case.
// Every function reads its switches this way, on the whole host text: no
// length limit, and a zero unit is a character like any other.
#pragma once

#include "host/text.h"

namespace text {

// True when `name` occurs anywhere in `switches`, compared as the host's
// case-insensitive find compares ("-desc" is set by "-DESCENDING").
bool HasSwitch(host::TextView switches, const char* name);

}  // namespace text

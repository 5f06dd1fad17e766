// The run number the sum-text result call is given, read from its text.
#pragma once

#include <cstdint>

namespace sumtext {

// Reads a NUL-terminated byte string as an unsigned 32-bit C library read
// does in the classic locale: leading white space, an optional sign (a minus
// negates modulo 2^32), decimal digits up to the first other byte.  No digit
// gives 0; a value above 0xFFFFFFFF gives 0xFFFFFFFF.
uint32_t ReadRunNumber(const char* text);

}  // namespace sumtext

// Mac Roman, the plug-in's own table: code points to Mac Roman bytes, and
// parameters read as Mac Roman byte strings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/values.h"

namespace text {

// The Mac Roman byte of a code point, or -1 when it has none.
int UnicodeToMacRoman(uint32_t codePoint);

// Parameter `index` as a NUL-terminated Mac Roman byte string of at most
// capacity - 1 bytes ("*" for characters without a Mac Roman form, "~" for a
// broken surrogate pair).  Empty when the parameter is missing; the index
// advances in every case.
void ReadParamAsMacRoman(const host::DataVect& params, char* buffer, size_t capacity,
                         uint32_t& index);

}  // namespace text

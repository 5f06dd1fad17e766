// Small host-text routines of the spelling functions: a text into a
// zero-terminated UTF-16 buffer, a byte string's occurrence in a text, and a
// whole text copied over another.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/text.h"

namespace spelling {

// The first min(size, capacity - 1) units of the text and a terminating zero,
// in one host call (capacity >= 1).  The cut may split a surrogate pair.
void CopyToWideBuffer(host::TextView text, char16_t* buffer, uint32_t capacity);

// What CopyToWideBuffer hands on: the buffer's units up to its first zero.
std::u16string_view WideBufferView(const char16_t* buffer);

// The position of the n-th occurrence (n >= 1) of a byte string, read in the
// given host encoding, from `start`; host::kNpos when there is none.
uint32_t FindCStringOccurrence(host::TextView haystack, const char* needle, int32_t encoding,
                               uint32_t start, uint32_t occurrence, bool caseSensitive);

// The destination's whole content replaced by the source's.
void CopyText(host::TextView source, host::Text& destination);

}  // namespace spelling

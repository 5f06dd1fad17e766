// Host texts to and from bytes and UTF-16 units, each conversion done by the
// host in one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/text.h"

namespace text {

// The units [start, start + count) of a text as bytes in a host encoding,
// through the host, NUL-terminated within `capacity` bytes.
void TextToBytes(host::TextView text, uint32_t start, uint32_t count, size_t capacity, char* buffer,
                 int32_t encoding);

// Empties `target` and appends the bytes decoded by the host, so the target
// keeps the formatting it was seeded with.
void SetTextFromBytes(std::string_view bytes, host::Text& target, int32_t encoding);

// Assigns a zero-terminated UTF-16 string; null leaves the target as it was.
void AssignUnicodeZ(const char16_t* units, host::Text& target);

// Appends UTF-16 units in one host append (none for no units).
void AppendUnits(std::u16string_view units, host::Text& target);

// Each unit taken as a code point of its own.
void AppendCodePoints(const char16_t* units, size_t count, host::Text& target);

}  // namespace text

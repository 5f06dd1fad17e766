// Character conversion: Unicode to Mac Roman (the plug-in's own table),
// parameters as Mac Roman byte strings, texts to bytes through the host, and
// the plug-in's own UTF-8 decoder for bytes from outside the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/values.h"
#include "text/utf8_decoder.h"

namespace text {

// The Mac Roman byte of a code point, or -1 when it has none.
int UnicodeToMacRoman(uint32_t codePoint);

// Parameter `index` as a NUL-terminated Mac Roman byte string of at most
// capacity - 1 bytes ("*" for characters without a Mac Roman form, "~" for a
// broken surrogate pair).  Empty when the parameter is missing; the index
// advances in every case.
void ReadParamAsMacRoman(const host::DataVect& params, char* buffer, size_t capacity,
                         uint32_t& index);

// The units [start, start + count) of a text as bytes in a host encoding,
// through the host, NUL-terminated within `capacity` bytes.
void TextToBytes(host::TextView text, uint32_t start, uint32_t count, size_t capacity, char* buffer,
                 int32_t encoding);

// Decodes UTF-8 from outside the host and appends it to `target`; invalid
// input shows as `marker` (appended as Mac Roman bytes; null for none).  One
// chunk and its flush: the carry lives in the call, so concurrent decodings
// cannot disturb each other.
void DecodeUtf8(std::string_view bytes, host::Text& target, const char* marker);

// The two halves of DecodeUtf8 for input that arrives in pieces: each chunk is
// decoded after the bytes the previous one held back in `carry`, and the
// flush decodes what is still held (a cut-off sequence: one marker).
void DecodeUtf8Chunk(std::string_view bytes, Utf8Carry& carry, host::Text& target,
                     const char* marker);
void FlushUtf8Carry(Utf8Carry& carry, host::Text& target, const char* marker);

// Each unit taken as a code point of its own.
void AppendCodePoints(const char16_t* units, size_t count, host::Text& target);

// Empties `target` and appends the bytes decoded by the host, so the target
// keeps the formatting it was seeded with.
void SetTextFromBytes(std::string_view bytes, host::Text& target, int32_t encoding);

// Assigns a zero-terminated UTF-16 string; null leaves the target as it was.
void AssignUnicodeZ(const char16_t* units, host::Text& target);

}  // namespace text

// Small operations on host texts: byte strings and numbers into texts,
// one-character reads and appends, occurrences, trimming, seeding outputs.
#pragma once

#include <cstdint>

#include "host/text.h"

namespace text {

inline constexpr char16_t kReturn = 0x000D;
inline bool IsReturn(char16_t c) {
    return c == kReturn;
}

void AssignCString(const char* bytes, host::Text& out, int32_t encoding);
void AppendCString(const char* bytes, host::Text& out, int32_t encoding);
void AppendWholeText(host::TextView source, host::Text& target);
void AppendInt32(int32_t value, host::Text& out);
void AppendInt64(int64_t value, host::Text& out);
void AppendUInt32(uint32_t value, host::Text& out);
void AppendUInt64(uint64_t value, host::Text& out);

char16_t CharAt(host::TextView t, uint32_t pos);
void AppendChar(char16_t c, host::Text& out);

// Position of the n-th (n >= 1) non-overlapping occurrence of needle from
// start, or kNpos.
uint32_t FindOccurrence(host::TextView haystack, host::TextView needle, uint32_t start, uint32_t n,
                        bool caseSensitive);

// Deletes the last n units of a non-empty text.
void DropLastChars(host::Text& t, uint32_t n);

// Gives a fresh output the formatting of its source: the output becomes the
// source's first unit and is emptied again, so it ends empty.
void SeedOutputText(host::TextView source, host::Text& output);

}  // namespace text

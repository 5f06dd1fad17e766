// Building host texts: byte strings and numbers into texts, trimming,
// seeding outputs.
#pragma once

#include <cstdint>

#include "host/text.h"

namespace text {

void AssignCString(const char* bytes, host::Text& out, int32_t encoding);
void AppendCString(const char* bytes, host::Text& out, int32_t encoding);
void AppendInt32(int32_t value, host::Text& out);
void AppendUInt32(uint32_t value, host::Text& out);
void AppendUInt64(uint64_t value, host::Text& out);

// Deletes the last n units of a non-empty text.
void DropLastChars(host::Text& t, uint32_t n);

// Gives a fresh output the formatting of its source: the output becomes the
// source's first unit and is emptied again, so it ends empty.
void SeedOutputText(host::TextView source, host::Text& output);

}  // namespace text

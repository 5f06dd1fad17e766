// The path of Zelvo_XML: "/"-separated steps, each an element name with an
// optional "[n]", the 1-based occurrence among the elements of that name at
// that level ("items/item[2]/name").
#pragma once

#include <cstddef>
#include <cstdint>

namespace xml {

// Reads one step of the NUL-terminated `path` from `pos` into `name`
// (NUL-terminated, at most capacity - 1 bytes) and `index`, and leaves `pos`
// at the next step.  White space around the name is dropped; bytes after the
// "]" up to the next "/" are ignored; an index that is missing, not a number,
// zero or negative means 1.  Gives false when the name is empty, which ends
// the path (a path that begins with "/", or "//").
bool ParsePathStep(const char* path, size_t& pos, char* name, size_t capacity, int64_t& index);

// Removes blanks and the bytes 0x09..0x0D from both ends of a NUL-terminated
// string, in place; gives the new length.  Bytes 0x80 and above stay.
size_t TrimSpaces(char* s);

}  // namespace xml

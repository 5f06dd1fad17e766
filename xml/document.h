// Whole-document steps of Zelvo_XML: comment removal and the path walk, over
// a UTF-8 document held in a buffer of the caller's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xml {

// Removes every "<!--" ... "-->" from the first `length` bytes of `doc`, in
// place, compacting what is left to the front; gives its length.  An
// unterminated comment removes everything from its "<!--" on.  CDATA
// sections and attribute values are not looked at.
size_t RemoveComments(char* doc, size_t length);

struct PathMatch {
    bool found = false;
    // Both ranges inclusive; empty when last < first.
    uint32_t contentFirst = 0, contentLast = 0;
    uint32_t attrFirst = 0, attrLast = 0;
};

// Walks the NUL-terminated `path` through doc[0 .. length-1], one step at a
// time, each step searching the content of the element the previous step
// found.  `stepName` is a work buffer of `stepCapacity` bytes that holds a
// step's name (as large as the path, it holds any step).
PathMatch WalkPath(const char* doc, uint32_t length, const char* path, char* stepName,
                   size_t stepCapacity);

}  // namespace xml

// The lines a sort works on: each non-empty line of the terminated copy as its
// span, with a key the order in use fills in (a prefix of rank keys, or the
// line's index).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/lines.h"

namespace lines {

struct SortLine {
    uint64_t key;
    uint32_t start;
    uint32_t length;

    text::LineSpan span() const { return {start, length}; }
};

// The non-empty lines of a terminated buffer, in order, each keyed by its
// index; the array is allocated once (room for a line per return).
std::vector<SortLine> CollectLines(std::u16string_view units);

}  // namespace lines

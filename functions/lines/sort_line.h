// The lines a sort works on: each non-empty line of the terminated copy as its
// span, with a key the order in use fills in (a prefix of rank keys, or the
// line's index).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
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

// A bottom-up merge sort whose every step is bounded by the array, whatever
// `less` answers: for orders the host decides, where a comparison that is no
// strict weak order (or not the same twice) must not make the sort read
// outside the array.  Stable; about n log2 n comparisons.
template <class Less>
void MergeSortLines(std::vector<SortLine>& lines, Less less) {
    const size_t n = lines.size();
    std::vector<SortLine> merged(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t middle = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t i = low;
            size_t j = middle;
            size_t k = low;
            while (i < middle && j < high)
                merged[k++] = less(lines[j], lines[i]) ? lines[j++] : lines[i++];
            k = std::copy(lines.begin() + static_cast<std::ptrdiff_t>(i),
                          lines.begin() + static_cast<std::ptrdiff_t>(middle),
                          merged.begin() + static_cast<std::ptrdiff_t>(k)) -
                merged.begin();
            std::copy(lines.begin() + static_cast<std::ptrdiff_t>(j),
                      lines.begin() + static_cast<std::ptrdiff_t>(high),
                      merged.begin() + static_cast<std::ptrdiff_t>(k));
        }
        lines.swap(merged);
    }
}

}  // namespace lines

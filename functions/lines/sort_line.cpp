#include "functions/lines/sort_line.h"

namespace lines {

std::vector<SortLine> CollectLines(std::u16string_view units) {
    size_t count = 0;
    text::ForEachLine(units, [&](text::LineSpan) { ++count; });
    std::vector<SortLine> lines;
    lines.reserve(count);
    text::ForEachLine(units, [&](text::LineSpan span) {
        lines.push_back({lines.size(), span.start, span.length});
    });
    return lines;
}

}  // namespace lines

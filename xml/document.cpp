#include "xml/document.h"

#include <cstring>
#include <string_view>

#include "xml/path_step.h"
#include "xml/scanner.h"

namespace xml {

size_t RemoveComments(char* doc, size_t length) {
    const std::string_view all(doc, length);
    size_t out = 0;
    size_t j = 0;
    while (j < length) {
        const size_t open = all.find("<!--", j);
        const size_t keepEnd = open == std::string_view::npos ? length : open;
        if (out != j)
            std::memmove(doc + out, doc + j, keepEnd - j);
        out += keepEnd - j;
        if (open == std::string_view::npos)
            break;
        const size_t close = all.find("-->", open + 4);
        if (close == std::string_view::npos)
            break;
        j = close + 3;
    }
    return out;
}

PathMatch WalkPath(const char* doc, uint32_t length, const char* path, char* stepName,
                   size_t stepCapacity) {
    PathMatch match;
    if (length == 0)
        return match;
    uint32_t rangeFirst = 0;
    uint32_t rangeLast = length - 1;
    size_t pos = 0;
    int64_t index = 1;
    while (ParsePathStep(path, pos, stepName, stepCapacity, index)) {
        const std::string_view name(stepName);
        uint32_t first = rangeFirst;
        uint32_t last = rangeLast;
        uint32_t attrFirst = 0, attrLast = 0, after = 0;
        // Occurrence k is searched for after occurrence k - 1, up to the end
        // of the range this step began with.
        for (int64_t k = 1;; ++k) {
            if (!FindElement(doc, first, last, name, attrFirst, attrLast, after))
                return PathMatch{};
            if (k >= index)
                break;
            first = after;
            last = rangeLast;
        }
        rangeFirst = first;
        rangeLast = last;
        match = PathMatch{true, first, last, attrFirst, attrLast};
    }
    return match;
}

}  // namespace xml

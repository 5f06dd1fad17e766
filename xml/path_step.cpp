#include "xml/path_step.h"

#include <cstring>
#include <string_view>

#include "text/c_numbers.h"

namespace xml {

namespace {

using text::IsClassicSpace;

// At most this many bytes of an index are read.
constexpr size_t kIndexDigits = 2000;

}  // namespace

size_t TrimSpaces(char* s) {
    size_t length = std::strlen(s);
    while (length > 0 && IsClassicSpace(static_cast<unsigned char>(s[length - 1])))
        --length;
    size_t first = 0;
    while (first < length && IsClassicSpace(static_cast<unsigned char>(s[first])))
        ++first;
    length -= first;
    if (first > 0)
        std::memmove(s, s + first, length);
    s[length] = '\0';
    return length;
}

bool ParsePathStep(const char* path, size_t& pos, char* name, size_t capacity, int64_t& index) {
    index = 1;
    size_t length = 0;
    for (char c; (c = path[pos]) != '\0';) {
        if (c == '[') {
            ++pos;
            int64_t n = 1;
            const size_t first = pos;
            while (pos - first < kIndexDigits && path[pos] != '\0' && path[pos] != ']')
                ++pos;
            if (pos > first)
                n = text::ReadSigned64(std::string_view(path + first, pos - first));
            index = n > 0 ? n : 1;
            if (path[pos] == ']') {
                ++pos;
                while (path[pos] != '\0' && path[pos] != '/')
                    ++pos;
                if (path[pos] == '/')
                    ++pos;
            }
            break;
        }
        ++pos;
        if (c == '/')
            break;
        if (length + 1 < capacity)
            name[length++] = c;
    }
    name[length] = '\0';
    return TrimSpaces(name) != 0;
}

}  // namespace xml

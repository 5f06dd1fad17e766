#include "xml/path_step.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace xml {

namespace {

// The white space of the classic locale.
bool IsClassicSpace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// A decimal number as a C library reads it in the classic locale: leading
// white space, an optional sign, then digits up to the first other byte;
// saturates instead of overflowing.  No digit reads as 0.
int64_t ReadDecimal(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsClassicSpace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    constexpr uint64_t kLimit = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
    uint64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const auto digit = static_cast<uint64_t>(s[i] - '0');
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    if (negative)
        return value == kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    return value >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(value);
}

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
                n = ReadDecimal(std::string_view(path + first, pos - first));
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

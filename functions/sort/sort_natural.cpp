#include "functions/sort/sort_natural.h"

#include <algorithm>
#include <string>

namespace sorting {

size_t DigitRunEnd(std::u16string_view text, size_t at) {
    while (at < text.size() && IsAsciiDigit(text[at]))
        ++at;
    return at;
}

namespace {

// -1, 0 or 1: the values of two runs of digits.
int CompareNumbers(std::u16string_view x, std::u16string_view y) {
    const size_t zx = std::min(x.find_first_not_of(u'0'), x.size());
    const size_t zy = std::min(y.find_first_not_of(u'0'), y.size());
    x.remove_prefix(zx);
    y.remove_prefix(zy);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

NaturalDifference FindNaturalDifference(std::u16string_view a, std::u16string_view b) {
    NaturalDifference difference;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
            const size_t ei = DigitRunEnd(a, i);
            const size_t ej = DigitRunEnd(b, j);
            difference.numbers = CompareNumbers(a.substr(i, ei - i), b.substr(j, ej - j));
            if (difference.numbers != 0)
                return difference;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            break;
        ++i;
        ++j;
    }
    difference.atA = i;
    difference.atB = j;
    difference.ended = i == a.size() && j == b.size();
    return difference;
}

std::u16string_view NaturalRest(std::u16string_view text, size_t at, std::u16string& scratch) {
    const std::u16string_view rest = text.substr(std::min(at, text.size()));
    size_t digit = 0;
    while (digit < rest.size() && !IsAsciiDigit(rest[digit]))
        ++digit;
    if (digit == rest.size())
        return rest;
    scratch.assign(rest.substr(0, digit));
    while (digit < rest.size()) {
        if (IsAsciiDigit(rest[digit])) {
            scratch += u'0';
            digit = DigitRunEnd(rest, digit);
        } else {
            scratch += rest[digit++];
        }
    }
    return scratch;
}

}  // namespace sorting

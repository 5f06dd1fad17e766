// Natural order ("-natural"): runs of ASCII digits in two lines compare by
// their numeric value, everything else as the chosen order compares it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorting {

// Where two lines first differ once runs of digits count as numbers.  Both
// lines are read from the start: equal characters are passed over; where both
// have a run of ASCII digits, the runs compare by value (leading zeros
// dropped, then the longer run is the greater number, then the first
// differing digit decides: no overflow whatever the length); runs of equal
// value are passed over whatever their zeros.
struct NaturalDifference {
    // -1 or 1 when two numbers decided; 0 otherwise.
    int numbers = 0;
    // Otherwise, where the chosen order takes over: the first differing
    // character of each line (or its end).
    size_t atA = 0;
    size_t atB = 0;
    // Both lines ended: they differ at most in the zeros before their
    // numbers, and the order without the switch decides.
    bool SameValues() const { return numbers == 0 && ended; }
    bool ended = false;
};

NaturalDifference FindNaturalDifference(std::u16string_view a, std::u16string_view b);

inline bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The end of the run of ASCII digits that starts at `at`.
size_t DigitRunEnd(std::u16string_view text, size_t at);

// The text from `at` on, for the chosen order to compare at a natural
// difference: every run of digits in it becomes the single digit 0, so that
// numbers sit at one place among the other characters and only the text
// around them decides (see NaturalDifference).  `scratch` holds the text
// when it must be rebuilt.
std::u16string_view NaturalRest(std::u16string_view text, size_t at, std::u16string& scratch);

// The natural comparison of two lines, -1, 0 or 1: numbers decide where they
// differ first; otherwise `rests` (the chosen order) compares the two rests
// from the first other difference (NaturalRest); when that finds them equal,
// or the lines differ only in zeros before numbers, `whole` (the order
// without the switch) compares the two lines.  Keeps the rests' scratch
// buffers from one comparison to the next.
class NaturalComparison {
public:
    template <class Rests, class Whole>
    int operator()(std::u16string_view a, std::u16string_view b, Rests&& rests, Whole&& whole) {
        const NaturalDifference difference = FindNaturalDifference(a, b);
        if (difference.numbers != 0)
            return difference.numbers;
        if (!difference.ended) {
            const int order = rests(NaturalRest(a, difference.atA, scratchA_),
                                    NaturalRest(b, difference.atB, scratchB_));
            if (order != 0)
                return order;
        }
        return whole();
    }

private:
    std::u16string scratchA_;
    std::u16string scratchB_;
};

}  // namespace sorting

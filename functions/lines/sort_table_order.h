// The table order of sorted lines: character by character up to the first
// difference, a proper prefix first; two differing characters below 1000
// compare by their rank in the rank table, any other pair as the host's
// calculation compares the two one-character texts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "functions/lines/sort_host_compare.h"
#include "functions/lines/sort_line.h"

namespace lines {

// The order of single characters in the table order, for one sort.  Ranked
// characters keep their ranks.  A character at or above 1000 is asked about
// only when a comparison meets it at a first difference; it is then placed
// once, by binary searches of host comparisons, and compares by its place
// from then on:
//   1. among the characters without rank placed so far (the host's order);
//   2. among the ranked characters, between the places of its two new
//      neighbours from step 1 (its cut: the ranked characters before it).
//
// So all characters form one total order, and the line comparison is a
// strict weak order even where the host's answers are not one: when the host
// deems two different characters equal the code units decide, and when its
// answers together with the ranks would run in a circle the places found
// first hold.  Where the host's answers and the ranks form one order, every
// place agrees with them.
class CharacterOrder {
public:
    explicit CharacterOrder(HostTextComparison& host) : host_(host) {}

    // True when a sorts before b (a != b).
    bool Before(char16_t a, char16_t b);
    // Characters placed by host comparisons so far.
    size_t placedCount() const { return unranked_.size(); }

private:
    uint64_t Key(char16_t c);
    void Place(char16_t c);
    bool HostBefore(char16_t a, char16_t b);
    void Relabel();

    HostTextComparison& host_;
    std::vector<char16_t> ranked_;    // the ranked characters in rank order
    std::vector<char16_t> unranked_;  // the placed characters, in order
    std::vector<uint16_t> cuts_;      // for each placed one: ranked characters before it
    std::vector<uint64_t> keys_;      // by code unit: grows along the order; 0 unplaced
};

// True when some unit of `units` has no rank (code point 1000 or above).
bool HasUnrankedUnits(std::u16string_view units);

// Sorts the lines of a terminated buffer in table order (reversed when
// `descending`).  The host is asked only when a first difference holds a
// character without rank; a buffer without such characters is sorted without
// any host call.
void SortByTable(std::u16string_view units, std::vector<SortLine>& lines, bool descending,
                 HostTextComparison& host);

}  // namespace lines

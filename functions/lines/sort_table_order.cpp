#include "functions/lines/sort_table_order.h"

#include <algorithm>
#include <numeric>
#include <system_error>
#include <thread>

#include "functions/lines/collation_rank.h"

namespace lines {

namespace {

constexpr size_t kCodeUnits = 0x10000;
// Keys of neighbouring characters are first spaced this far apart, so that
// characters placed between them find room without relabelling.
constexpr uint64_t kKeySpacing = uint64_t{1} << 32;

// Rank keys held in a line's sort key: the first four characters, 16 bits
// each, rank + 1 (0 pads a shorter line, so a proper prefix sorts first).
constexpr uint32_t kPrefixChars = 4;

// Below this many lines one thread sorts; above it two halves are sorted at
// once and merged.
constexpr size_t kParallelLines = size_t{1} << 15;

uint64_t RankPrefix(const char16_t* p, uint32_t length) {
    uint64_t prefix = 0;
    const uint32_t n = std::min(length, kPrefixChars);
    for (uint32_t i = 0; i < kPrefixChars; ++i) {
        prefix <<= 16;
        if (i < n)
            prefix |= kCollationRank[p[i]] + 1u;
    }
    return prefix;
}

// Table order of two lines whose characters all have a rank.
struct RankedLess {
    const char16_t* units;

    bool operator()(const SortLine& a, const SortLine& b) const noexcept {
        if (a.key != b.key)
            return a.key < b.key;
        // Equal prefixes: the lines agree on their first min(length, 4)
        // characters and, if either is that short, in length too.
        if (a.length <= kPrefixChars || b.length <= kPrefixChars)
            return a.length < b.length;
        const char16_t* pa = units + a.start + kPrefixChars;
        const char16_t* pb = units + b.start + kPrefixChars;
        const uint32_t n = std::min(a.length, b.length) - kPrefixChars;
        const auto [da, db] = std::mismatch(pa, pa + n, pb);
        if (da == pa + n)
            return a.length < b.length;
        return kCollationRank[*da] < kCollationRank[*db];
    }
};

template <class Less>
struct Reversed {
    Less less;
    bool operator()(const SortLine& a, const SortLine& b) const noexcept { return less(b, a); }
};

// std::sort over both cores for a large array: the first half on a second
// thread, the second here, then one merge.  The comparison must not call the
// host (the host is called on its calling thread only) and must not throw.
template <class Less>
void SortOnBothCores(std::vector<SortLine>& lines, Less less) {
    const auto first = lines.begin();
    const auto last = lines.end();
    if (lines.size() < kParallelLines) {
        std::sort(first, last, less);
        return;
    }
    const auto middle = first + static_cast<std::ptrdiff_t>(lines.size() / 2);
    std::thread helper;
    try {
        helper = std::thread([=] { std::sort(first, middle, less); });
    } catch (const std::system_error&) {
        std::sort(first, middle, less);  // no second thread to be had: one does both halves
    }
    std::sort(middle, last, less);
    if (helper.joinable())
        helper.join();
    std::inplace_merge(first, middle, last, less);
}

void SortRanked(std::u16string_view units, std::vector<SortLine>& lines, bool descending) {
    for (SortLine& line : lines)
        line.key = RankPrefix(units.data() + line.start, line.length);
    const RankedLess less{units.data()};
    if (descending)
        SortOnBothCores(lines, Reversed<RankedLess>{less});
    else
        SortOnBothCores(lines, less);
}

// Table order of any two lines: -1, 0 or 1.
int CompareByTable(const char16_t* units, const SortLine& a, const SortLine& b,
                   CharacterOrder& order) {
    const char16_t* pa = units + a.start;
    const char16_t* pb = units + b.start;
    const uint32_t n = std::min(a.length, b.length);
    const auto [da, db] = std::mismatch(pa, pa + n, pb);
    if (da == pa + n)
        return a.length < b.length ? -1 : (a.length > b.length ? 1 : 0);
    return order.Before(*da, *db) ? -1 : 1;
}

}  // namespace

bool CharacterOrder::Before(char16_t a, char16_t b) {
    if (HasRank(a) && HasRank(b))
        return kCollationRank[a] < kCollationRank[b];
    return Key(a) < Key(b);
}

uint64_t CharacterOrder::Key(char16_t c) {
    if (keys_.empty()) {
        keys_.assign(kCodeUnits, 0);
        ranked_.resize(kRankedCodePoints);
        std::iota(ranked_.begin(), ranked_.end(), char16_t{0});
        std::sort(ranked_.begin(), ranked_.end(),
                  [](char16_t a, char16_t b) { return kCollationRank[a] < kCollationRank[b]; });
        Relabel();
    }
    if (keys_[c] == 0)
        Place(c);
    return keys_[c];
}

void CharacterOrder::Place(char16_t c) {
    // 1. Among the placed characters.
    size_t low = 0;
    size_t high = unranked_.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (HostBefore(c, unranked_[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    const size_t at = low;
    // 2. Among the ranked characters, no further out than the neighbours.
    low = at > 0 ? cuts_[at - 1] : 0;
    high = at < unranked_.size() ? cuts_[at] : ranked_.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (HostBefore(c, ranked_[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    const auto cut = static_cast<uint16_t>(low);
    unranked_.insert(unranked_.begin() + static_cast<std::ptrdiff_t>(at), c);
    cuts_.insert(cuts_.begin() + static_cast<std::ptrdiff_t>(at), cut);

    // A key between the neighbours in the whole order: the placed character
    // next to it with the same cut, or else the ranked character at the cut.
    const uint64_t before = at > 0 && cuts_[at - 1] == cut ? keys_[unranked_[at - 1]]
                            : cut > 0                      ? keys_[ranked_[cut - 1]]
                                                           : 0;
    const uint64_t after = at + 1 < unranked_.size() && cuts_[at + 1] == cut
                               ? keys_[unranked_[at + 1]]
                           : cut < ranked_.size() ? keys_[ranked_[cut]]
                                                  : before + 2 * kKeySpacing;
    if (after - before >= 2)
        keys_[c] = before + (after - before) / 2;
    else
        Relabel();
}

// Evenly spaced keys along the whole order: each ranked character after the
// placed characters cut before it.
void CharacterOrder::Relabel() {
    uint64_t key = 0;
    size_t next = 0;
    for (size_t r = 0; r <= ranked_.size(); ++r) {
        for (; next < unranked_.size() && cuts_[next] == r; ++next)
            keys_[unranked_[next]] = (key += kKeySpacing);
        if (r < ranked_.size())
            keys_[ranked_[r]] = (key += kKeySpacing);
    }
}

// The host's answer for two one-character texts: after when it finds a
// greater, before when it finds it less; when it deems them equal, the code
// units decide, so two different characters never both come first.
bool CharacterOrder::HostBefore(char16_t a, char16_t b) {
    const std::u16string_view ta(&a, 1);
    const std::u16string_view tb(&b, 1);
    if (host_.Evaluate(ta, tb, TextOperator::kGreaterThan) == 1)
        return false;
    if (host_.Evaluate(ta, tb, TextOperator::kLessThan) == 1)
        return true;
    return a < b;
}

bool HasUnrankedUnits(std::u16string_view units) {
    return std::any_of(units.begin(), units.end(), [](char16_t c) { return !HasRank(c); });
}

void SortByTable(std::u16string_view units, std::vector<SortLine>& lines, bool descending,
                 HostTextComparison& host) {
    if (!HasUnrankedUnits(units)) {
        SortRanked(units, lines, descending);
        return;
    }
    // The host may be asked: one thread, the calling one.
    CharacterOrder order(host);
    const char16_t* p = units.data();
    if (descending)
        std::sort(lines.begin(), lines.end(), [&](const SortLine& a, const SortLine& b) {
            return CompareByTable(p, b, a, order) < 0;
        });
    else
        std::sort(lines.begin(), lines.end(), [&](const SortLine& a, const SortLine& b) {
            return CompareByTable(p, a, b, order) < 0;
        });
}

}  // namespace lines

#include "functions/lines/sort_table_order.h"

#include <algorithm>
#include <numeric>

#include "functions/lines/collation_rank.h"
#include "functions/lines/sort_ranked.h"

namespace lines {

namespace {

constexpr size_t kCodeUnits = 0x10000;
// Keys of neighbouring characters are first spaced this far apart, so that
// characters placed between them find room without relabelling.
constexpr uint64_t kKeySpacing = uint64_t{1} << 32;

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
    // Blocks of units reduced to their greatest (a loop the compiler turns
    // into vector code), so that the common answer "none" is found quickly.
    constexpr size_t kBlock = 4096;
    for (size_t at = 0; at < units.size(); at += kBlock) {
        const std::u16string_view block = units.substr(at, kBlock);
        char16_t greatest = 0;
        for (const char16_t c : block)
            greatest = std::max(greatest, c);
        if (!HasRank(greatest))
            return true;
    }
    return false;
}

void SortByTable(std::u16string_view units, std::vector<SortLine>& lines, bool descending,
                 HostTextComparison& host) {
    if (!HasUnrankedUnits(units)) {
        SortRankedLines(units, lines, descending);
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

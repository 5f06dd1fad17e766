// The table order against a reference written straight from its definition:
// character by character up to the first difference, a proper prefix first,
// ranks for two characters below 1000, the host's calculation comparison of
// the two one-character texts otherwise.  Random lines over ASCII, Latin-1,
// Latin Extended, Greek and scripts above 1000 must come out in the same
// order, both ways round, small and large (the large ones are sorted on two
// cores).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "functions/lines/collation_rank.h"
#include "tests/support/call.h"

namespace {

using testing_support::Call;
using testing_support::Text;
using testing_support::Utf8;

// The host's answer for "a" > "b" (its calculation collates in the session
// locale, en_US).
bool HostGreater(char16_t a, char16_t b) {
    return emu::collate(std::u16string(1, a), std::u16string(1, b), "en_US") > 0;
}

int ReferenceCompare(const std::u16string& a, const std::u16string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return 0;
    if (i == a.size())
        return -1;
    if (i == b.size())
        return 1;
    const char16_t ca = a[i];
    const char16_t cb = b[i];
    if (ca < 1000 && cb < 1000)
        return lines::kCollationRank[ca] > lines::kCollationRank[cb] ? 1 : -1;
    return HostGreater(ca, cb) ? 1 : -1;
}

struct Pool {
    char16_t first;
    char16_t last;
    int weight;
};

// Scripts above 1000 whose letters the host puts after every ranked
// character, so that ranks and host answers form one order.
const Pool kPools[] = {
    {0x20, 0x7E, 30},  {0x09, 0x0A, 2},     {0xA0, 0xFF, 12},    {0x100, 0x24F, 12},
    {0x391, 0x3A1, 4}, {0x3A3, 0x3A9, 2},   {0x3B1, 0x3C9, 5},   {0x410, 0x44F, 8},
    {0x5D0, 0x5EA, 4}, {0xAC00, 0xAC20, 4}, {0x4E00, 0x4E30, 6},
};

class LineMaker {
public:
    explicit LineMaker(uint32_t seed) : rng_(seed) {
        for (const Pool& p : kPools)
            total_ += p.weight;
        for (int i = 0; i < 8; ++i)
            prefixes_.push_back(Word(std::uniform_int_distribution<int>(0, 3)(rng_)));
    }

    std::u16string Line() {
        std::u16string line = prefixes_[std::uniform_int_distribution<size_t>(0, 7)(rng_)];
        return line + Word(std::uniform_int_distribution<int>(0, 6)(rng_));
    }

private:
    std::u16string Word(int length) {
        std::u16string w;
        for (int i = 0; i < length; ++i)
            w += Char();
        return w;
    }
    char16_t Char() {
        int pick = std::uniform_int_distribution<int>(0, total_ - 1)(rng_);
        for (const Pool& p : kPools) {
            if (pick < p.weight)
                return static_cast<char16_t>(
                    std::uniform_int_distribution<int>(p.first, p.last)(rng_));
            pick -= p.weight;
        }
        return u'?';
    }

    std::mt19937 rng_;
    int total_ = 0;
    std::vector<std::u16string> prefixes_;
};

std::u16string Join(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines)
        text += (text.empty() ? u"" : u"\r") + line;
    return text;
}

void ExpectSameOrderAsReference(std::vector<std::u16string> lines) {
    std::u16string input;
    for (const auto& line : lines)
        input += line + u"\r";
    std::erase(lines, std::u16string());
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return ReferenceCompare(a, b) < 0; });
    const std::u16string ascending = Join(lines);
    std::reverse(lines.begin(), lines.end());
    const std::u16string descending = Join(lines);

    const auto up = Call(9, {Text(u""), Text(input)});
    EXPECT_EQ(up.text == ascending, true) << "ascending differs";
    const auto down = Call(9, {Text(u"-desc"), Text(input)});
    EXPECT_EQ(down.text == descending, true) << "descending differs";
}

TEST(TableOrderReference, MixedScriptsSameOrder) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        LineMaker maker(seed);
        std::vector<std::u16string> lines(400);
        for (auto& line : lines)
            line = maker.Line();
        ExpectSameOrderAsReference(lines);
    }
}

TEST(TableOrderReference, LargeRankedTextSameOrder) {
    // Only ranked characters: no host call, sorted on two cores.
    std::mt19937 rng(7);
    std::vector<std::u16string> lines(60000);
    const std::u16string alphabet = u"aAbB \u00E9\u00C9\u00E0-.09\u00BD\u03B1\u0391\u0218";
    for (auto& line : lines) {
        const int length = std::uniform_int_distribution<int>(0, 9)(rng);
        for (int i = 0; i < length; ++i)
            line += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    }
    emu::resetCallCounts();
    ExpectSameOrderAsReference(lines);
    EXPECT_EQ(emu::callCounts()["FM_ExprEnv_Evaluate"], 0u);
}

}  // namespace

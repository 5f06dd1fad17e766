// The line hash: SipHash itself, its key, and the line functions' answers on
// lines crafted to collide under an unseeded hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/support/call.h"
#include "tests/support/colliding_lines.h"
#include "text/line_hash.h"

namespace {

using enum functions::FunctionId;
using testing_support::Call;
using testing_support::Text;

std::vector<std::u16string> Lines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    for (size_t at = 0; at < text.size(); at += 9)
        lines.push_back(text.substr(at, 8));
    return lines;
}

TEST(LineHash, SipHashKnownAnswers) {
    // The reference key 00 01 .. 0F; messages 00 01 .. (n - 1).
    const text::HashKey key{0x0706050403020100ULL, 0x0F0E0D0C0B0A0908ULL};
    unsigned char message[15];
    for (int i = 0; i < 15; ++i)
        message[i] = static_cast<unsigned char>(i);
    EXPECT_EQ((text::SipHash<2, 4>(key, message, 0)), 0x726FDB47DD0E0E31ULL);
    EXPECT_EQ((text::SipHash<2, 4>(key, message, 15)), 0xA129CA6149BE45E5ULL);
    // An empty line, also one without a data pointer.
    EXPECT_EQ(text::HashLine(key, std::u16string_view()), (text::SipHash<1, 3>(key, message, 0)));
}

TEST(LineHash, CraftedLinesCollideOnlyWithoutTheKey) {
    const std::vector<std::u16string> crafted = Lines(testing_support::CollidingLines(4000, true));
    const text::HashKey other{0x0123456789ABCDEFULL, 0xFEDCBA9876543210ULL};
    std::set<uint64_t> unseeded, seeded, otherKey;
    size_t sameUnderBothKeys = 0;
    for (const std::u16string& line : crafted) {
        unseeded.insert(testing_support::UnseededHashState(line));
        const uint64_t h = text::HashLine(text::ProcessHashKey(), line);
        seeded.insert(h);
        otherKey.insert(text::HashLine(other, line));
        sameUnderBothKeys += h == text::HashLine(other, line);
    }
    EXPECT_EQ(unseeded.size(), 1u);  // the fixture is what it says
    EXPECT_EQ(seeded.size(), crafted.size());
    EXPECT_EQ(otherKey.size(), crafted.size());
    EXPECT_EQ(sameUnderBothKeys, 0u);
}

TEST(LineHash, CraftedLinesGiveTheUsualAnswers) {
    const std::u16string lines = testing_support::CollidingLines(3000, true);
    std::u16string reversed;
    for (size_t end = lines.size(); end > 0; end -= 9)
        reversed.append(lines, end - 9, 9);
    const std::u16string noEnd = lines.substr(0, lines.size() - 1);
    const std::u16string reversedNoEnd = reversed.substr(0, reversed.size() - 1);

    // Every line once, at its first occurrence, in its text's order.
    EXPECT_EQ(Call(kUniqueLines, {Text(u""), Text(lines + reversed)}).text, noEnd);
    EXPECT_EQ(Call(kUniqueWords, {Text(u""), Text(reversed + lines)}).text, reversedNoEnd);
    EXPECT_EQ(Call(kAndText, {Text(u""), Text(lines), Text(reversed)}).text, reversedNoEnd);
    EXPECT_EQ(Call(kXorText, {Text(u""), Text(lines), Text(reversed)}).text, u"");
    // Lines differing in one unit stay apart.
    std::u16string changed = lines;
    changed[0] = u'z';
    const std::u16string both = Call(kXorText, {Text(u""), Text(lines), Text(changed)}).text;
    EXPECT_EQ(both, changed.substr(0, 9) + lines.substr(0, 8));
}

}  // namespace

// The UTF-8 codec in single passes: decoding with line ends turned into
// returns and the offset of the first ill-formed sequence, and encoding into
// a bounded buffer.  The codec moves runs of ASCII eight at a time, so the
// properties below shift inputs across those blocks and across the pieces a
// long input is decoded in.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "emulator/emulator.h"

namespace {

struct LinesCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
    size_t firstInvalid;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeWithReturns : public testing::TestWithParam<LinesCase> {};

TEST_P(DecodeWithReturns, GivesTextAndFirstBadOffset) {
    const LinesCase& c = GetParam();
    const emu::Utf8Text decoded = emu::decodeUtf8Text(c.bytes, true);
    EXPECT_EQ(decoded.text, c.expected);
    EXPECT_EQ(decoded.firstInvalid, c.firstInvalid);
}

constexpr size_t kNone = emu::kNoInvalidByte;

INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodeWithReturns,
    testing::Values(
        LinesCase{"LfCrLfAndLoneCr", "a\nb\r\nc\rd", u"a\rb\rc\rd", kNone},
        LinesCase{"CrCrLfIsTwoReturns", "a\r\r\nb", u"a\r\rb", kNone},
        LinesCase{"LfCrIsTwoReturns", "a\n\rb", u"a\r\rb", kNone},
        LinesCase{"CrLfAcrossAnEightByteBlock", "0123456\r\n89abcdef", u"0123456\r89abcdef", kNone},
        LinesCase{"LineEndsInsideABlock", "ab\ncd\r\nefghijklmnop\n", u"ab\rcd\refghijklmnop\r",
                  kNone},
        LinesCase{"EndsWithCr", "abcdefgh\r", u"abcdefgh\r", kNone},
        LinesCase{"FirstBadAfterAsciiBlocks", "0123456789abcdef\xC3(\xFF",
                  u"0123456789abcdef\uFFFD(\uFFFD", 16},
        LinesCase{"TruncatedAtTheEnd", "line\n\xE2\x82", u"line\r\uFFFD", 5},
        LinesCase{"BadSequenceEndsAtTheLineFeed", "\xF0\x9F\n", u"\uFFFD\r", 0},
        LinesCase{"ValidReplacementCharacterIsNotBad", "\xEF\xBF\xBD\n", u"\uFFFD\r", kNone},
        LinesCase{"ByteOrderMarkIsKeptHere", "\xEF\xBB\xBFx", u"\uFEFFx", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// A random text of up to `maxLength` units, made of the parts.
template <class String>
String RandomText(std::mt19937& rng, const std::vector<String>& parts, size_t maxLength) {
    std::uniform_int_distribution<size_t> part(0, parts.size() - 1);
    std::uniform_int_distribution<size_t> length(0, maxLength);
    String text;
    for (size_t n = length(rng); text.size() < n;) {
        text += parts[part(rng)];
    }
    return text;
}

// Random bytes drawn so that line ends, multi-byte sequences, stray and
// truncated ones fall anywhere, also on block and piece edges.
std::string RandomBytes(std::mt19937& rng, size_t maxLength) {
    static const std::vector<std::string> kParts = {"a",
                                                    "Z",
                                                    "0",
                                                    " ",
                                                    "\n",
                                                    "\r",
                                                    "\r\n",
                                                    "\xC3\xA9",
                                                    "\xE2\x82\xAC",
                                                    "\xF0\x9F\x98\x80",
                                                    "\x80",
                                                    "\xC3",
                                                    "\xE2\x82",
                                                    "\xED\xA0\x80",
                                                    "\xF4\x90",
                                                    "\xFF",
                                                    "abcdefghijklmnop"};
    return RandomText(rng, kParts, maxLength);
}

std::u16string Widen(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// Decoding does not depend on where the eight-byte blocks or the pieces fall:
// an ASCII prefix only shifts the rest, and turning line ends into returns in
// the same pass equals doing it afterwards.
TEST(Utf8, DecodingIsTheSameWhereverTheBlocksFall) {
    std::mt19937 rng(15);
    for (int round = 0; round < 3000; ++round) {
        const std::string bytes = RandomBytes(rng, round % 10 == 0 ? 40000 : 64);
        const emu::Utf8Text plain = emu::decodeUtf8Text(bytes, false);

        std::u16string returns = plain.text;
        for (size_t i = 0; i < returns.size(); ++i) {
            if (returns[i] == u'\r' && i + 1 < returns.size() && returns[i + 1] == u'\n') {
                returns.erase(i + 1, 1);
            } else if (returns[i] == u'\n') {
                returns[i] = u'\r';
            }
        }
        const emu::Utf8Text converted = emu::decodeUtf8Text(bytes, true);
        ASSERT_EQ(converted.text, returns) << "round " << round;
        ASSERT_EQ(converted.firstInvalid, plain.firstInvalid) << "round " << round;

        const std::string prefix = std::string("abcdefghijklmno").substr(0, round % 16);
        const emu::Utf8Text shifted = emu::decodeUtf8Text(prefix + bytes, false);
        ASSERT_EQ(shifted.text, Widen(prefix) + plain.text) << "round " << round;
        ASSERT_EQ(shifted.firstInvalid,
                  plain.firstInvalid == kNone ? kNone : plain.firstInvalid + prefix.size());
    }
}

// Random UTF-16, lone surrogates included.
std::u16string RandomUnits(std::mt19937& rng, size_t maxLength) {
    static const std::vector<std::u16string> kParts = {u"a",
                                                       u"Z",
                                                       u"\r",
                                                       u"\u00E9",
                                                       u"\u20AC",
                                                       u"\U0001F600",
                                                       std::u16string(1, u'\xD800'),
                                                       std::u16string(1, u'\xDC00'),
                                                       u"abcdefghij"};
    return RandomText(rng, kParts, maxLength);
}

std::u16string WithoutLoneSurrogates(const std::u16string& units) {
    std::u16string out = units;
    for (size_t i = 0; i < out.size(); ++i) {
        const bool lead = out[i] >= 0xD800 && out[i] <= 0xDBFF;
        const bool trail = out[i] >= 0xDC00 && out[i] <= 0xDFFF;
        if (lead && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
            ++i;
        } else if (lead || trail) {
            out[i] = u'\uFFFD';
        }
    }
    return out;
}

// Encoding gives back the text (lone surrogates as U+FFFD), and into a
// bounded buffer the longest run of whole characters that fits.
TEST(Utf8, EncodingRoundTripsAndFillsABoundedBufferWithWholeCharacters) {
    std::mt19937 rng(16);
    for (int round = 0; round < 2000; ++round) {
        const std::u16string units = RandomUnits(rng, 48);
        const std::string whole = emu::encodeUtf8(units);
        ASSERT_EQ(whole.size(), emu::utf8Length(units));
        ASSERT_EQ(emu::decodeUtf8Text(whole, false).text, WithoutLoneSurrogates(units));

        const size_t room = std::uniform_int_distribution<size_t>(0, whole.size() + 2)(rng);
        std::string buffer(room, '#');
        const emu::Utf8Encoding part = emu::encodeUtf8Into(units, buffer.data(), room);
        ASSERT_LE(part.bytes, room);
        ASSERT_EQ(buffer.substr(0, part.bytes), whole.substr(0, part.bytes));
        ASSERT_EQ(emu::encodeUtf8(units.substr(0, part.units)), whole.substr(0, part.bytes));
        if (part.units < units.size()) {
            // The next character would not have fitted.
            const size_t p = part.units;
            const bool pair = units[p] >= 0xD800 && units[p] <= 0xDBFF && p + 1 < units.size() &&
                              units[p + 1] >= 0xDC00 && units[p + 1] <= 0xDFFF;
            ASSERT_GT(part.bytes + emu::utf8Length(units.substr(p, pair ? 2 : 1)), room);
        }
    }
}

}  // namespace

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
#include "tests/support/print_case.h"

namespace {

using testing_support::PrintTo;

struct LinesCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
    size_t firstInvalid;
};

class DecodeWithReturns : public testing::TestWithParam<LinesCase> {};

TEST_P(DecodeWithReturns, GivesTextAndFirstBadOffset) {
    const LinesCase& c = GetParam();
    const emu::Utf8Text decoded = emu::DecodeUtf8Text(c.bytes, true);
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
    testing_support::RowName());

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
        const emu::Utf8Text plain = emu::DecodeUtf8Text(bytes, false);

        std::u16string returns = plain.text;
        for (size_t i = 0; i < returns.size(); ++i) {
            if (returns[i] == u'\r' && i + 1 < returns.size() && returns[i + 1] == u'\n') {
                returns.erase(i + 1, 1);
            } else if (returns[i] == u'\n') {
                returns[i] = u'\r';
            }
        }
        const emu::Utf8Text converted = emu::DecodeUtf8Text(bytes, true);
        ASSERT_EQ(converted.text, returns) << "round " << round;
        ASSERT_EQ(converted.firstInvalid, plain.firstInvalid) << "round " << round;

        const std::string prefix = std::string("abcdefghijklmno").substr(0, round % 16);
        const emu::Utf8Text shifted = emu::DecodeUtf8Text(prefix + bytes, false);
        ASSERT_EQ(shifted.text, Widen(prefix) + plain.text) << "round " << round;
        ASSERT_EQ(shifted.firstInvalid,
                  plain.firstInvalid == kNone ? kNone : plain.firstInvalid + prefix.size());
    }
}

// A byte-by-byte decoder to hold the fast paths to: each maximal ill-formed
// subsequence (Unicode table 3-7) is one U+FFFD.
std::u16string ModelDecode(const std::string& bytes, bool lineEnds, size_t& firstBad) {
    std::u16string out;
    firstBad = kNone;
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = at(i);
        if (b < 0x80) {
            const bool lineEnd = lineEnds && (b == '\n' || b == '\r');
            out += lineEnd ? u'\r' : static_cast<char16_t>(b);
            i += (lineEnd && b == '\r' && i + 1 < bytes.size() && at(i + 1) == '\n') ? 2 : 1;
            continue;
        }
        const size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                              : b >= 0xE0 && b <= 0xEF ? 3
                              : b >= 0xF0 && b <= 0xF4 ? 4
                                                       : 0;
        size_t taken = 1;
        char32_t c = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (; taken < length && i + taken < bytes.size(); ++taken) {
            const unsigned char next = at(i + taken);
            const unsigned char low = taken > 1 ? 0x80 : b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = taken > 1   ? 0xBF
                                       : b == 0xED ? 0x9F
                                       : b == 0xF4 ? 0x8F
                                                   : 0xBF;
            if (next < low || next > high) {
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (length == 0 || taken < length) {
            out += u'\uFFFD';
            if (firstBad == kNone) {
                firstBad = i;
            }
        } else if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += taken;
    }
    return out;
}

// Runs of ASCII of every length around the blocks of eight and sixteen, line
// ends anywhere in them, between characters of every length and ill-formed
// bytes, at every alignment: the fast paths give the model's answers.
TEST(Utf8, DecodingMatchesAByteByByteModel) {
    static const std::vector<std::string> kOthers = {
        "\xC3\xA9",     "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\x80",         "\xC3",         "\xE0\x80",
        "\xED\xA0\x80", "\xF4\x90",     "\xFF",
        "\x7F",         "\r",           "\n",
        "\r\n"};
    std::mt19937 rng(18);
    std::uniform_int_distribution<int> run(0, 40);
    std::uniform_int_distribution<int> letter(0, 29);
    std::uniform_int_distribution<size_t> other(0, kOthers.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(static_cast<size_t>(round % 32), 'p');
        for (int part = round % 7; part < 10; ++part) {
            for (int n = run(rng); n > 0; --n) {
                const int l = letter(rng);
                bytes += l < 26 ? static_cast<char>('a' + l) : l < 28 ? '\n' : '\r';
            }
            bytes += kOthers[other(rng)];
        }
        for (const bool lineEnds : {false, true}) {
            size_t firstBad = 0;
            const std::u16string expected = ModelDecode(bytes, lineEnds, firstBad);
            const emu::Utf8Text decoded = emu::DecodeUtf8Text(bytes, lineEnds);
            ASSERT_EQ(decoded.text, expected) << testing::PrintToString(bytes);
            ASSERT_EQ(decoded.firstInvalid, firstBad) << testing::PrintToString(bytes);
        }
    }
}

// Runs of ASCII units with units just past ASCII (0x80, 0xFF, 0x100, 0x7FF)
// and surrogates at every place in and around the blocks: encoding equals
// encoding one unit at a time.
TEST(Utf8, EncodingMatchesAUnitByUnitModel) {
    static const std::vector<std::u16string> kOthers = {u"\u0080",
                                                        u"\u00FF",
                                                        u"\u0100",
                                                        u"\u07FF",
                                                        u"\u0800",
                                                        u"\uFFFF",
                                                        u"\U0001F600",
                                                        std::u16string(1, u'\xD800'),
                                                        std::u16string(1, u'\xDFFF')};
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> run(0, 40);
    std::uniform_int_distribution<size_t> other(0, kOthers.size() - 1);
    for (int round = 0; round < 3000; ++round) {
        std::u16string units(static_cast<size_t>(round % 32), u'q');
        for (int part = round % 7; part < 10; ++part) {
            units.append(static_cast<size_t>(run(rng)), static_cast<char16_t>(0x20 + round % 0x5F));
            units += kOthers[other(rng)];
        }
        std::string expected;
        for (size_t i = 0; i < units.size(); ++i) {
            std::u16string one(1, units[i]);
            if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() &&
                units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                one += units[++i];
            }
            expected += emu::EncodeUtf8(one);
        }
        ASSERT_EQ(emu::EncodeUtf8(units), expected) << "round " << round;
        ASSERT_EQ(emu::Utf8Length(units), expected.size()) << "round " << round;
    }
}

// Bytes handed over in random pieces, each starting with what the last one
// left, decode to the same text and first bad offset as all of them at once.
TEST(Utf8, PiecesDecodeAsTheWhole) {
    std::mt19937 rng(17);
    for (int round = 0; round < 2000; ++round) {
        const std::string bytes = RandomBytes(rng, round % 10 == 0 ? 40000 : 64);
        const bool lineEnds = round % 2 == 0;
        const emu::Utf8Text whole = emu::DecodeUtf8Text(bytes, lineEnds);
        emu::Utf8Decoder decoder(lineEnds);
        std::string pending;
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t n =
                std::uniform_int_distribution<size_t>(1, round % 10 == 0 ? 5000 : 9)(rng);
            pending += bytes.substr(at, n);
            at += n;
            const size_t taken = decoder.Add(pending, false);
            ASSERT_LE(pending.size() - taken, 4u);
            pending.erase(0, taken);
        }
        decoder.Add(pending, true);
        const emu::Utf8Text pieces = decoder.Finish();
        ASSERT_EQ(pieces.text, whole.text) << "round " << round;
        ASSERT_EQ(pieces.firstInvalid, whole.firstInvalid) << "round " << round;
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
        const std::string whole = emu::EncodeUtf8(units);
        ASSERT_EQ(whole.size(), emu::Utf8Length(units));
        ASSERT_EQ(emu::DecodeUtf8Text(whole, false).text, WithoutLoneSurrogates(units));

        const size_t room = std::uniform_int_distribution<size_t>(0, whole.size() + 2)(rng);
        std::string buffer(room, '#');
        const emu::Utf8Encoding part = emu::EncodeUtf8Into(units, buffer.data(), room);
        ASSERT_LE(part.bytes, room);
        ASSERT_EQ(buffer.substr(0, part.bytes), whole.substr(0, part.bytes));
        ASSERT_EQ(emu::EncodeUtf8(units.substr(0, part.units)), whole.substr(0, part.bytes));
        if (part.units < units.size()) {
            // The next character would not have fitted.
            const size_t p = part.units;
            const bool pair = units[p] >= 0xD800 && units[p] <= 0xDBFF && p + 1 < units.size() &&
                              units[p + 1] >= 0xDC00 && units[p + 1] <= 0xDFFF;
            ASSERT_GT(part.bytes + emu::Utf8Length(units.substr(p, pair ? 2 : 1)), room);
        }
    }
}

}  // namespace

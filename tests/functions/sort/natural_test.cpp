// "-natural": runs of ASCII digits compare by value in each of the three
// orders and in both directions; everything else as the order compares it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/call.h"
#include "tests/support/print_case.h"

namespace {

using testing_support::PrintTo;

using testing_support::Call;
using testing_support::CallResult;
using testing_support::Text;
using testing_support::Utf8;

CallResult Sort(std::u16string switches, std::u16string theText) {
    return Call(functions::FunctionId::kSortLines,
                {Text(std::move(switches)), Text(std::move(theText))});
}

std::vector<std::u16string> Split(std::u16string_view text) {
    std::vector<std::u16string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find(u'\r', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::u16string_view::npos)
            return lines;
        start = end + 1;
    }
}

std::u16string Join(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines)
        text += (text.empty() ? u"" : u"\r") + line;
    return text;
}

struct Row {
    const char* name;
    std::u16string switches;
    std::u16string expected;  // the lines in order, returns written as \r
};

class NaturalRows : public testing::TestWithParam<Row> {};

// The expected order comes out of its lines reversed, in order and rotated:
// the answer does not depend on where the lines start.
TEST_P(NaturalRows, GivesTheLinesInOrder) {
    const Row& row = GetParam();
    std::vector<std::u16string> lines = Split(row.expected);
    std::reverse(lines.begin(), lines.end());
    for (size_t turn = 0; turn < 3; ++turn) {
        const CallResult r = Sort(row.switches, Join(lines));
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(Utf8(r.text), Utf8(row.expected)) << "input " << Utf8(Join(lines));
        if (turn == 0)
            std::reverse(lines.begin(), lines.end());
        else
            std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    }
}

const std::u16string k39Nines(39, u'9');
const std::u16string k40Digits = u"1" + std::u16string(39, u'0');

INSTANTIATE_TEST_SUITE_P(
    Natural, NaturalRows,
    testing::Values(
        Row{"FileNames", u"-natural", u"file1\rfile2\rfile10"},
        Row{"AnySpellingInsideAWord", u"x-NATURALLY", u"file1\rfile2\rfile10"},
        Row{"Versions", u"-natural", u"1.1\r1.2\r1.9\r1.10\r1.10.1\r2.0"},
        // Equal values: the order without the switch decides ("0" before "7").
        Row{"LeadingZeros", u"-natural", u"a6\ra007\ra07\ra7\ra08"},
        Row{"ZeroesOnly", u"-natural", u"0\r00\r000\r1"},
        Row{"DigitsAtTheStart", u"-natural", u"9 a\r9 b\r10 b\r100"},
        Row{"DigitsAtTheEnd", u"-natural", u"x\rx9\rx10\rxa"},
        Row{"FortyDigitRuns", u"-natural",
            u"n" + k39Nines + u"\rn" + k40Digits + u"\rn" + k40Digits + u"1\rn00" + k40Digits +
                u"2"},
        Row{"NumbersBetweenPunctuationAndLetters", u"-natural", u"a-\ra2\ra10\rab"},
        // A number sits where the digits are, before the digit-like ½.
        Row{"NumberAgainstFraction", u"-natural", u"2\r10\r\u00BD"},
        Row{"NextToAccentedLetters", u"-natural", u"\u00C99x\r\u00E99\r\u00E910\rf1"},
        Row{"NextToLettersWithoutRank", u"-natural",
            u"z2\r\u04162\r\u041610\r\u0416\u041610\r\u4E009\r\u4E0010\r\u4E01"},
        Row{"Descending", u"-natural -desc", u"file10\rfile2\rfile1\rfile"},
        Row{"Raw", u"-SortUnicodeRaw-natural", u"B2\rB10\rb2\rb10\rb10x"},
        Row{"RawDescending", u"-SortUnicodeRaw-natural-desc", u"b10\rb2\rB10\rB2"},
        Row{"RawLeadingZeros", u"-SortUnicodeRaw-natural", u"v01\rv1\rv2"},
        // The host compares the texts around the numbers (b before B in
        // English) and the numbers decide where those are the same.
        Row{"Host", u"-SortUnicodeFMP-natural", u"b2\rb10\rB2\rB10"},
        Row{"HostDescending", u"-SortUnicodeFMP -natural -desc", u"item 100\ritem 10\ritem 9"},
        Row{"HostLeadingZeros", u"-SortUnicodeFMP-natural", u"x01\rx1\rx2"},
        Row{"HostAccentsAroundNumbers", u"-SortUnicodeFMP-natural", u"e2\re10\r\u00E92\r\u00E910"}),
    testing_support::RowName());

// Lines without digits, or whose digits never meet digits of another line,
// sort as they do without the switch, in every order and direction.
TEST(Natural, WithoutNumbersToCompareTheOrdersAreUnchanged) {
    // Characters whose host answers and ranks form one order, so that every
    // order is fully determined.
    const std::u16string alphabet = u"aAbB -.,\u00E9\u00C9\u0416\u4E00";
    std::mt19937 rng(5);
    std::u16string text;
    for (int i = 0; i < 300; ++i) {
        const int length = std::uniform_int_distribution<int>(1, 6)(rng);
        std::u16string line;
        for (int k = 0; k < length; ++k)
            line += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        // A digit only after a character no other line has.
        if (i % 10 == 0)
            line += std::u16string(1, static_cast<char16_t>(0x100 + i / 10)) + u"7";
        text += line + u"\r";
    }
    for (const char16_t* order : {u"", u"-SortUnicodeRaw", u"-SortUnicodeFMP"}) {
        for (const char16_t* direction : {u"", u"-desc"}) {
            const std::u16string switches = std::u16string(order) + direction;
            EXPECT_EQ(Utf8(Sort(switches + u"-natural", text).text),
                      Utf8(Sort(switches, text).text))
                << Utf8(switches);
        }
    }
}

}  // namespace

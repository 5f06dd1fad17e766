// The host's side of the sort: text literals that denote exactly their text,
// the host's text comparison through them, and the character order that
// places characters without rank by host comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "emulator/calc/calc.h"
#include "emulator/emulator.h"
#include "functions/lines/sort_host_compare.h"
#include "functions/lines/sort_line.h"
#include "functions/lines/sort_table_order.h"
#include "tests/support/call.h"

namespace {

using lines::AppendTextLiteral;
using lines::CharacterOrder;
using lines::HostTextComparison;
using lines::TextOperator;

std::string U8(std::u16string_view s) {
    return testing_support::Utf8(s);
}

// What the host's calculation makes of an expression (its text form).
std::u16string EvaluateInHost(const std::u16string& expression) {
    emu::calc::Program program;
    emu::calc::SyntaxError error;
    if (!emu::calc::compile(expression, nullptr, program, error))
        return u"<syntax error: " + testing_support::Utf16(error.message) + u">";
    emu::calc::RunContext context;
    const emu::calc::Outcome outcome = emu::calc::run(program, context);
    return emu::calc::textOf(outcome.value);
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TextLiteral, DenotesExactlyItsText) {
    const std::u16string texts[] = {
        u"",
        u"plain words",
        u"\"",
        u"\\",
        u"\\\"",
        u"\"\\",
        u"ends with a backslash \\",
        u"\u00B6",    // a pilcrow, not a return
        u"\\\u00B6",  // backslash, pilcrow
        u"\r",        // a return
        u"\n",        // a line feed stays a line feed
        u"a\nb\n",
        u"\r\n",
        u"a&b;c)d(e",
        u"\" & Char ( 10 ) & \"",
        u"\"; Zelvo_SortLines ( \"-desc\" ; \"x\" ) ; \"",
        u"$name",
        u"\u00E9\u4E2D\xD83D",  // accented, CJK, a lone surrogate
    };
    for (const std::u16string& text : texts) {
        std::u16string literal;
        AppendTextLiteral(text, literal);
        EXPECT_EQ(EvaluateInHost(literal), text) << U8(literal);
        // Still one operand with operators around it.
        EXPECT_EQ(EvaluateInHost(u"\"<\" & " + literal + u" & \">\""), u"<" + text + u">");
    }
}

class HostComparisonTest : public testing::Test {
protected:
    FMExprEnv env_;
    HostTextComparison host_{host::ExprEnv(&env_)};
};

TEST_F(HostComparisonTest, AnswersTheHostsCollation) {
    const std::u16string pairs[][2] = {
        {u"a", u"b"},      {u"b", u"a"},      {u"a", u"a"},       {u"a", u"A"},
        {u"\"", u"\\"},    {u"\\", u"\""},    {u"\"\\", u"\"\\"}, {u"x\ny", u"x\ry"},
        {u"e", u"\u00E9"}, {u"\u00E9", u"f"}, {u"a)", u"a;"},     {u"\u00B6", u"\r"},
    };
    for (const auto& [p, q] : pairs) {
        const int expected = Sign(emu::collate(p, q, "en_US"));
        emu::resetCallCounts();
        EXPECT_EQ(host_.Compare(p, q), expected) << U8(p) << " vs " << U8(q);
        EXPECT_LE(emu::callCounts()["FM_ExprEnv_Evaluate"], 2u);
        EXPECT_EQ(host_.Evaluate(p, q, TextOperator::kLessThan), expected < 0 ? 1 : 0);
        EXPECT_EQ(host_.Evaluate(p, q, TextOperator::kGreaterThan), expected > 0 ? 1 : 0);
    }
}

TEST_F(HostComparisonTest, FailedEvaluationReadsAsFalse) {
    // A failing Evaluate (the third host call of the evaluation) must read as
    // "does not hold", not as a stale answer.
    EXPECT_EQ(host_.Evaluate(u"a", u"b", TextOperator::kLessThan), 1);
    emu::Evaluator* none = nullptr;
    emu::setEvaluator(none);
    EXPECT_EQ(host_.Evaluate(u"a", u"b", TextOperator::kLessThan), 0);
    emu::calc::installEvaluator();
}

// Characters chosen so that the host's answers and the ranks disagree: host
// equal pairs (U+00C5 and the angstrom sign U+212B), characters that the host
// puts between ranked characters in another order than the ranks do (dashes,
// Latin letters above 1000, unassigned code points of the table's tail), lone
// surrogates.
const char16_t kAwkward[] = {
    u'A',   u'a',   u'-',   u'!',   u'0',   u'9',   0x0001, 0x0301, 0x00C5, 0x00E5,
    0x0218, 0x0378, 0x037B, 0x0391, 0x03E2, 0x212B, 0x1E6A, 0x1E00, 0x2014, 0xFF21,
    0x0416, 0x4E00, 0xD83D, 0xDE00, 0xFFFD, u'T',   u'S',   0x00A9, 0x2122, 0x0660,
};

TEST_F(HostComparisonTest, CharacterOrderIsAStrictTotalOrder) {
    CharacterOrder order(host_);
    for (char16_t a : kAwkward) {
        EXPECT_FALSE(order.Before(a, a));
        for (char16_t b : kAwkward) {
            if (a == b)
                continue;
            EXPECT_NE(order.Before(a, b), order.Before(b, a))
                << std::hex << int(a) << " " << int(b);
            for (char16_t c : kAwkward) {
                if (order.Before(a, b) && order.Before(b, c)) {
                    EXPECT_TRUE(order.Before(a, c))
                        << std::hex << int(a) << " " << int(b) << " " << int(c);
                }
            }
        }
    }
}

TEST_F(HostComparisonTest, CharacterOrderFollowsTheHostWhereItIsConsistent) {
    // Host-equal characters: the code units decide.
    CharacterOrder order(host_);
    EXPECT_TRUE(order.Before(0x00C5, 0x212B));
    EXPECT_FALSE(order.Before(0x212B, 0x00C5));
    // Letters of scripts above 1000 against ranked letters, and each other.
    const std::u16string chars = u"aZ\u03C9\u0416\u0436\u05D0\u4E00\uAC00b";
    for (char16_t x : chars) {
        for (char16_t y : chars) {
            if (x == y || (x < 1000 && y < 1000))
                continue;
            const int host =
                Sign(emu::collate(std::u16string(1, x), std::u16string(1, y), "en_US"));
            EXPECT_EQ(order.Before(x, y), host < 0) << std::hex << int(x) << " " << int(y);
        }
    }
}

TEST_F(HostComparisonTest, EachCharacterIsPlacedOnce) {
    CharacterOrder order(host_);
    emu::resetCallCounts();
    const std::u16string chars = u"\u0416\u0436\u05D0\u4E00\uAC00";
    for (int round = 0; round < 3; ++round)
        for (char16_t x : chars)
            for (char16_t y : u"aZ\u03C9")
                order.Before(x, y);
    EXPECT_EQ(order.placedCount(), chars.size());
    // Two binary searches each: among the five placed characters (3 steps at
    // most) and the 1000 ranked ones (10), two evaluations a step at most.
    EXPECT_LE(emu::callCounts()["FM_ExprEnv_Evaluate"], chars.size() * 2 * (3 + 10));
}

TEST(MergeSortLines, AnyAnswersStayInsideTheArray) {
    // Answers that are no order at all, and not the same twice: the sort ends,
    // inside the array, with every line still there once.
    std::mt19937 rng(3);
    for (size_t n : {0, 1, 2, 7, 100, 1000}) {
        std::vector<lines::SortLine> lines(n);
        for (size_t i = 0; i < n; ++i)
            lines[i] = {i, static_cast<uint32_t>(i), 1};
        lines::MergeSortLines(lines, [&](const lines::SortLine&, const lines::SortLine&) {
            return (rng() & 1) != 0;
        });
        std::vector<uint32_t> starts;
        for (const auto& line : lines)
            starts.push_back(line.start);
        std::sort(starts.begin(), starts.end());
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(starts[i], i);
    }
}

}  // namespace

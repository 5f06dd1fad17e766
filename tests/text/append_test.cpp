// Appending code points and bytes to host texts.
#include <gtest/gtest.h>

#include <string>

#include "tests/text/host_values.h"
#include "text/host_bytes.h"

namespace {

using namespace std::string_literals;

TEST(AppendCodePoints, EachUnitIsACodePointOfItsOwn) {
    const char16_t units[] = {u'e', u'n', 0, 0xD83D, 0xDE00, u'-'};
    host::Text t;
    text::AppendCodePoints(units, std::size(units), t);
    EXPECT_EQ(t.Units(), u"en\0\xD83D\uFFFD-"s);
    text::AppendCodePoints(units, 0, t);
    EXPECT_EQ(t.Units().size(), 6u);
}

TEST(SetTextFromBytes, ReplacesTheContent) {
    host::Text t;
    t.AssignUnicode(u"old");
    text::SetTextFromBytes("caf\xC3\xA9", t, kFmxEncUtf8);
    EXPECT_EQ(t.Units(), u"caf\u00E9");
    text::SetTextFromBytes("", t, kFmxEncUtf8);
    EXPECT_EQ(t.Units(), u"");
    text::SetTextFromBytes("\x8E", t, kFmxEncMacRoman);
    EXPECT_EQ(t.Units(), u"\u00E9");
}

TEST(AssignUnicodeZ, NullLeavesTheTarget) {
    host::Text t;
    t.AssignUnicode(u"keep");
    text::AssignUnicodeZ(nullptr, t);
    EXPECT_EQ(t.Units(), u"keep");
    text::AssignUnicodeZ(u"new", t);
    EXPECT_EQ(t.Units(), u"new");
}

TEST(TextToBytes, HoldsBackOneByteAndTerminates) {
    host::Text t;
    t.AssignUnicode(u"abcdef");
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), 'X');
    text::TextToBytes(t, 0, host::kNpos, 0, buffer, kFmxEncMacRoman);
    EXPECT_EQ(buffer[0], 'X');  // capacity 0: untouched
    text::TextToBytes(t, 1, 3, sizeof buffer, buffer, kFmxEncMacRoman);
    EXPECT_STREQ(buffer, "bcd");
    text::TextToBytes(t, 0, host::kNpos, 4, buffer, kFmxEncMacRoman);
    const std::string got(buffer);
    EXPECT_LT(got.size(), 4u);
    EXPECT_EQ(std::string("abcdef").rfind(got, 0), 0u);
}

}  // namespace

// The small host-text routines of the spelling functions, on the emulator's
// texts.
#include <gtest/gtest.h>

#include "spelling/wide_text.h"

namespace {

using namespace spelling;

host::Text Make(std::u16string_view units) {
    host::Text t;
    t.assignUnicode(units);
    return t;
}

TEST(CopyToWideBuffer, CutsAtCapacityLessOneAndTerminates) {
    char16_t buffer[6];
    CopyToWideBuffer(Make(u"abc"), buffer, 6);
    EXPECT_EQ(WideBufferView(buffer), u"abc");
    CopyToWideBuffer(Make(u"abcdefgh"), buffer, 6);
    EXPECT_EQ(WideBufferView(buffer), u"abcde");
    CopyToWideBuffer(Make(u""), buffer, 6);
    EXPECT_EQ(WideBufferView(buffer), u"");
    // The cut may split a surrogate pair.
    CopyToWideBuffer(Make(u"abcd\U0001F600"), buffer, 6);
    EXPECT_EQ(std::u16string_view(buffer, 6), std::u16string_view(u"abcd\xD83D\0", 6));
}

TEST(FindCStringOccurrence, FindsTheNthReturn) {
    const host::Text list = Make(u"one\rtwo\rthree");
    EXPECT_EQ(FindCStringOccurrence(list, "\r", kFmxEncMacRoman, 0, 1, false), 3u);
    EXPECT_EQ(FindCStringOccurrence(list, "\r", kFmxEncMacRoman, 0, 2, false), 7u);
    EXPECT_EQ(FindCStringOccurrence(list, "\r", kFmxEncMacRoman, 0, 3, false), host::kNpos);
    EXPECT_EQ(FindCStringOccurrence(list, "TWO", kFmxEncMacRoman, 0, 1, false), 4u);
    EXPECT_EQ(FindCStringOccurrence(list, "TWO", kFmxEncMacRoman, 0, 1, true), host::kNpos);
}

TEST(CopyText, ReplacesTheWholeDestination) {
    host::Text destination = Make(u"old content");
    CopyText(Make(u"new"), destination);
    EXPECT_EQ(destination.units(), u"new");
    CopyText(Make(u""), destination);
    EXPECT_EQ(destination.units(), u"");
}

}  // namespace

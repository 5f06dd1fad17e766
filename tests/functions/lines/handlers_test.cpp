// The line functions in-process: what quarn cannot send (too few parameters)
// and what only the emulator's counters show (host calls grow with the output
// lines, never with the characters).
#include <gtest/gtest.h>

#include <string>

#include "emulator/emulator.h"
#include "tests/support/call.h"

namespace {

using testing_support::Call;
using testing_support::Number;
using testing_support::Text;
using testing_support::Text8;

using functions::FunctionId;
using enum functions::FunctionId;

TEST(LineFunctions, TooFewParametersLeaveTheResultAlone) {
    for (FunctionId id : {kAndText, kNotText, kXorText, kGetLine}) {
        const auto r = Call(id, {Text8(""), Text8("a")});
        EXPECT_EQ(r.error, -50) << static_cast<int>(id);
        EXPECT_FALSE(r.set) << static_cast<int>(id);
    }
    for (FunctionId id : {kUniqueLines, kUniqueWords}) {
        const auto r = Call(id, {});
        EXPECT_EQ(r.error, -50) << static_cast<int>(id);
        EXPECT_FALSE(r.set) << static_cast<int>(id);
    }
}

// n lines of the given width, all different.
std::u16string Lines(int n, int width, int salt = 0) {
    std::u16string s;
    for (int i = 0; i < n; ++i) {
        std::u16string line = u"L" + testing_support::Utf16(std::to_string(i * 7 + salt));
        line.resize(width, u'x');
        s += line + u"\r";
    }
    return s;
}

uint64_t CallsFor(FunctionId id, std::vector<FMData> params) {
    emu::resetCallCounts();
    const auto r = Call(id, std::move(params));
    EXPECT_EQ(r.error, 0);
    return emu::totalCalls();
}

TEST(HostCalls, GetLineMakesAHandfulWhateverTheSize) {
    const std::u16string big = Lines(100000, 10);  // about 2 MB
    const uint64_t calls = CallsFor(kGetLine, {Text8("-ReturnAtEnd"), Number(3), Text(big)});
    EXPECT_LE(calls, 30u);
    EXPECT_EQ(CallsFor(kGetLine, {Text8("-ReturnAtEnd"), Number(3), Text(Lines(10, 10))}), calls);
    EXPECT_EQ(CallsFor(kGetLine, {Text8(""), Number(99999), Text(big)}),
              CallsFor(kGetLine, {Text8(""), Number(5), Text(big)}));
}

// The same lines made ten times as long cost the same host calls.
TEST(HostCalls, SetOperationsAndUniqueGrowWithLinesNotCharacters) {
    for (FunctionId id : {kAndText, kNotText, kXorText}) {
        const uint64_t narrow =
            CallsFor(id, {Text8(""), Text(Lines(500, 8)), Text(Lines(500, 8, 3))});
        const uint64_t wide =
            CallsFor(id, {Text8(""), Text(Lines(500, 80)), Text(Lines(500, 80, 3))});
        EXPECT_EQ(narrow, wide) << static_cast<int>(id);
        EXPECT_LE(narrow, 2u * 500 + 40) << static_cast<int>(id);
    }
    const uint64_t narrow = CallsFor(kUniqueLines, {Text(Lines(1000, 8) + Lines(1000, 8))});
    EXPECT_EQ(CallsFor(kUniqueLines, {Text(Lines(1000, 80) + Lines(1000, 80))}), narrow);
    EXPECT_LE(narrow, 30u);  // distinct lines in one run: one append
}

TEST(HostCalls, UniqueWordsPerWordNotPerCharacter) {
    std::u16string words, longWords;
    for (int i = 0; i < 300; ++i) {
        const std::u16string w = u"w" + testing_support::Utf16(std::to_string(i));
        words += w + u" " + w + u"\r";
        longWords += w + std::u16string(50, u'z') + u" " + w + std::u16string(50, u'z') + u"\r";
    }
    const uint64_t calls = CallsFor(kUniqueWords, {Text(words)});
    EXPECT_EQ(CallsFor(kUniqueWords, {Text(longWords)}), calls);
    EXPECT_LE(calls, 2u * 300 + 30);
}

}  // namespace

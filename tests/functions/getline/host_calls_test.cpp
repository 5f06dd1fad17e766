// Get line in-process, by the emulator's counters: a handful of host calls
// whatever the size of the text and whichever line is asked for.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/call.h"
#include "tests/support/line_texts.h"

namespace {

using lines_testing::DistinctLines;
using lines_testing::HostCallsFor;
using testing_support::Number;
using testing_support::Text;
using testing_support::Text8;

using enum functions::FunctionId;

TEST(HostCalls, GetLineMakesAHandfulWhateverTheSize) {
    const std::u16string big = DistinctLines(100000, 10);  // about 2 MB
    const uint64_t calls = HostCallsFor(kGetLine, {Text8("-ReturnAtEnd"), Number(3), Text(big)});
    EXPECT_LE(calls, 30u);
    EXPECT_EQ(
        HostCallsFor(kGetLine, {Text8("-ReturnAtEnd"), Number(3), Text(DistinctLines(10, 10))}),
        calls);
    EXPECT_EQ(HostCallsFor(kGetLine, {Text8(""), Number(99999), Text(big)}),
              HostCallsFor(kGetLine, {Text8(""), Number(5), Text(big)}));
}

}  // namespace

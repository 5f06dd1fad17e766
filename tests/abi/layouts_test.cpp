// Both sides of the host interface against the SDK's layouts, written down
// here: the call record is packed, and its unused ID is 16-bit on Windows
// and 32-bit elsewhere; the error record is two 32-bit numbers.
#include <gtest/gtest.h>

#include "tests/abi/layouts.h"

namespace {

using abi_testing::Layouts;
using abi_testing::RecordLayout;

constexpr RecordLayout kWin64{0, 2, 4, 12, 13, 14, 15, 16, 24, 32, 40, 48, 56, 64, 72};
constexpr RecordLayout kLp64{0, 2, 6, 14, 15, 16, 17, 18, 26, 34, 42, 50, 58, 66, 74};
#if defined(_WIN32)
constexpr RecordLayout kNative = kWin64;
#else
constexpr RecordLayout kNative = kLp64;
#endif

void ExpectRecord(const RecordLayout& got, const RecordLayout& want, const char* what) {
    const size_t* g = &got.extnVersion;
    const size_t* w = &want.extnVersion;
    for (size_t i = 0; i < sizeof(RecordLayout) / sizeof(size_t); ++i) {
        EXPECT_EQ(g[i], w[i]) << what << ", field " << i;
    }
}

void ExpectSdk(const Layouts& side, const char* name) {
    SCOPED_TRACE(name);
    ExpectRecord(side.win64, kWin64, "Windows x64 record");
    ExpectRecord(side.lp64, kLp64, "64-bit Linux and macOS record");
    ExpectRecord(side.native, kNative, "this platform's record");
    EXPECT_EQ(side.errVersion, 0u);
    EXPECT_EQ(side.errCode, 4u);
    EXPECT_EQ(side.errSize, 8u);
}

TEST(Layouts, TheHostSideHasTheSdkLayouts) {
    ExpectSdk(abi_testing::HostLayouts(), "host");
}

TEST(Layouts, ThePluginSideHasTheSdkLayouts) {
    ExpectSdk(abi_testing::PluginLayouts(), "plug-in");
}

}  // namespace

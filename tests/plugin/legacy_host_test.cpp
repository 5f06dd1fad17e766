// The plug-in on a host without the four optional exports.  This program runs
// against the legacy build of the host library (see CMakeLists.txt).
#include <gtest/gtest.h>

#include "emulator/emulator.h"
#include "plugin/entry.h"
#include "plugin/state.h"

namespace {

TEST(LegacyHost, StepsCountAsRegisteredAndUnregisterCleanly) {
    ASSERT_FALSE(emu::hasOptionalExports());
    ASSERT_EQ(plugin::OnInit(57, 1, u"Pro 21.1.1"), 57);
    EXPECT_EQ(plugin::State().registeredCount, 24);
    EXPECT_EQ(emu::registeredFunctions().size(), 21u);
    EXPECT_TRUE(emu::registeredSteps().empty());
    for (const auto& f : emu::registeredFunctions())
        EXPECT_TRUE(f.help.empty());
    plugin::OnShutdown();
    EXPECT_EQ(plugin::State().registeredCount, 0);
    EXPECT_EQ(emu::registeredCount(), 0);
}

}  // namespace

// A process linked against the legacy build of the library sees a host
// without the four optional exports, looked up as the plug-in does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "emulator/emulator.h"

TEST(LegacyHost, LacksTheOptionalExports) {
    EXPECT_FALSE(emu::hasOptionalExports());
    void* module = dlopen("libFMWrapper.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    for (const char* name :
         {"FM_ExprEnv_RegisterExternalFunctionEx", "FM_ExprEnv_RegisterScriptStep",
          "FM_ExprEnv_UnRegisterScriptStep", "FM_ExprEnv_SessionID"}) {
        EXPECT_EQ(dlsym(module, name), nullptr) << name;
    }
    EXPECT_NE(dlsym(module, "FM_ExprEnv_RegisterExternalFunction"), nullptr);
    dlclose(module);
}

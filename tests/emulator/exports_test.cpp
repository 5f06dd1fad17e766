// The full build exports the optional operations under the names the
// plug-in looks them up by, in the module already loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "emulator/emulator.h"

TEST(Exports, OptionalOperationsAreFoundInTheLoadedModule) {
    EXPECT_TRUE(emu::hasOptionalExports());
    void* module = dlopen("libFMWrapper.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    for (const char* name :
         {"FM_ExprEnv_RegisterExternalFunctionEx", "FM_ExprEnv_RegisterScriptStep",
          "FM_ExprEnv_UnRegisterScriptStep", "FM_ExprEnv_SessionID"}) {
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    }
    dlclose(module);
}

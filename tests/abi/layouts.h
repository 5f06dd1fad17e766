// The byte layouts of the call record and the error record as each side of
// the host interface declares them: the host's (emulator/host_api.h,
// layouts_host.cpp) and the plug-in's (host/fm_api.h, layouts_plugin.cpp).
// The two headers never meet in one source, so each is measured apart.
#pragma once

#include <cstddef>

namespace abi_testing {

struct RecordLayout {
    size_t extnVersion, unusedID, entryPoint, unusedFlag, whichCall, unsafeCalls, parm1, parm2,
        parm3, instanceID, result, unused, cStartScript, cCurrentEnv, size;
};

struct Layouts {
    RecordLayout win64, lp64, native;
    size_t errVersion, errCode, errSize;
};

Layouts HostLayouts();
Layouts PluginLayouts();

}  // namespace abi_testing

#define ABI_RECORD_LAYOUT(T)                                                                     \
    abi_testing::RecordLayout {                                                                  \
        offsetof(T, extnVersion), offsetof(T, unusedID), offsetof(T, entryPoint),                \
            offsetof(T, unusedFlag), offsetof(T, whichCall), offsetof(T, unsafeCalls),           \
            offsetof(T, parm1), offsetof(T, parm2), offsetof(T, parm3), offsetof(T, instanceID), \
            offsetof(T, result), offsetof(T, unused), offsetof(T, cStartScript),                 \
            offsetof(T, cCurrentEnv), sizeof(T)                                                  \
    }

// The plug-in's side of the interface, measured.
#include "host/fm_api.h"
#include "tests/abi/layouts.h"

namespace abi_testing {

Layouts PluginLayouts() {
    return {ABI_RECORD_LAYOUT(fmx_ExternCallWin64),
            ABI_RECORD_LAYOUT(fmx_ExternCallLp64),
            ABI_RECORD_LAYOUT(FMX_ExternCallStruct),
            offsetof(fmx_err, version),
            offsetof(fmx_err, code),
            sizeof(fmx_err)};
}

}  // namespace abi_testing

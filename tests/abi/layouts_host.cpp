// The host's side of the interface, measured.
#include "emulator/host_api.h"
#include "tests/abi/layouts.h"

namespace abi_testing {

Layouts HostLayouts() {
    return {ABI_RECORD_LAYOUT(FMXHostCallWin64),
            ABI_RECORD_LAYOUT(FMXHostCallLp64),
            ABI_RECORD_LAYOUT(FMX_ExternCallStruct),
            offsetof(fmx_err, version),
            offsetof(fmx_err, code),
            sizeof(fmx_err)};
}

}  // namespace abi_testing

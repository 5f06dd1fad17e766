#include <windows.h>

#include "tests/e2e/fixture_plugin/host_exports.h"

namespace fixture {

void* FindHostExport(const char* name) {
    HMODULE host = GetModuleHandleW(L"FMWrapper.dll");
    return host != nullptr ? reinterpret_cast<void*>(GetProcAddress(host, name)) : nullptr;
}

}  // namespace fixture

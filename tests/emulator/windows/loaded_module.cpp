#include <windows.h>

#include "tests/emulator/loaded_module.h"

namespace emutest {

void* LoadedHostExport(const char* name) {
    const HMODULE module = GetModuleHandleW(L"FMWrapper.dll");
    return module != nullptr ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

}  // namespace emutest

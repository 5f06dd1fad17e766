#include <windows.h>

#include "host/exports.h"

namespace host {

void* FindHostExport(const char* name) {
    // Only a host library that is already in the process counts; the handle
    // takes no reference, so there is nothing to release.
    const HMODULE lib = GetModuleHandleW(L"FMWrapper.dll");
    if (!lib)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(lib, name));
}

}  // namespace host

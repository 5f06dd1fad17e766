#include <dlfcn.h>

#include "host/exports.h"

namespace host {

void* FindHostExport(const char* name) {
    // RTLD_NOLOAD: only a host library that is already in the process counts.
    void* lib = dlopen("libFMWrapper.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        return nullptr;
    void* sym = dlsym(lib, name);
    dlclose(lib);  // drops the reference NOLOAD took; the library stays loaded
    return sym;
}

}  // namespace host

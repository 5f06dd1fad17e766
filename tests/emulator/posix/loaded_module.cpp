#include <dlfcn.h>

#include "tests/emulator/loaded_module.h"

namespace emutest {

void* LoadedHostExport(const char* name) {
    void* module = dlopen("libFMWrapper.so", RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    dlclose(module);
    return symbol;
}

}  // namespace emutest

#include <dlfcn.h>

#include <utility>

#include "emulator/loader/module.h"

namespace emu::loader {

Module Module::Open(const std::string& path) {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        const char* why = dlerror();
        throw LoadError(why != nullptr ? why : "cannot load " + path);
    }
    return Module(h);
}

void Module::Close() {
    if (handle_ != nullptr) {
        dlclose(std::exchange(handle_, nullptr));
    }
}

void* Module::Symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace emu::loader

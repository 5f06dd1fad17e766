// What owning a loaded library means on every platform: moving hands the
// handle over, and the owner unloads it when it goes.  Loading, unloading and
// symbol lookup are the platform's (posix/module.cpp, windows/module.cpp).
#include "emulator/loader/module.h"

#include <utility>

namespace emu::loader {

Module::Module(Module&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Module::~Module() {
    Close();
}

}  // namespace emu::loader

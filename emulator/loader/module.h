// A loaded dynamic library, owned: unloaded when the owner goes.  One source
// per platform (posix/module.cpp, windows/module.cpp) and one shared
// (module.cpp).
#pragma once

#include <stdexcept>
#include <string>

namespace emu::loader {

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Module {
public:
    Module() = default;
    // Loads the library with all symbols bound now and kept local to it;
    // throws LoadError with the system's reason.
    static Module Open(const std::string& path);

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    Module(Module&& other) noexcept;
    Module& operator=(Module&& other) noexcept;
    ~Module();

    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;
    // The system's handle of the library (what the host passes as the
    // plug-in's instance).
    void* Handle() const { return handle_; }

private:
    explicit Module(void* handle) : handle_(handle) {}
    void Close();
    void* handle_ = nullptr;
};

}  // namespace emu::loader

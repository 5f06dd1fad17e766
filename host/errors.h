// Host failures as exceptions.  Every FM_* call passes an error record; when
// the host sets code 1 (out of memory) or 2 (any other failure) the wrapper
// throws.  Only the dispatcher and the entry point catch them.
#pragma once

#include <cstdint>
#include <exception>

#include "host/fm_api.h"

namespace host {

class HostError : public std::exception {
public:
    explicit HostError(int32_t code) : code_(code) {}
    int32_t Code() const { return code_; }
    const char* what() const noexcept override { return "host operation failed"; }

private:
    int32_t code_;
};

class HostOutOfMemory : public HostError {
public:
    HostOutOfMemory() : HostError(kFmxErrOutOfMemory) {}
    const char* what() const noexcept override { return "host out of memory"; }
};

// A fresh error record for one call; Check() throws when the host set a code.
struct ErrorRecord {
    fmx_err rec{1, 0};
    void Check() const {
        if (rec.code == kFmxErrNone)
            return;
        if (rec.code == kFmxErrOutOfMemory)
            throw HostOutOfMemory();
        throw HostError(rec.code);
    }
};

// Calls f(&err) and throws on a host failure.
template <class F>
auto Call(F&& f) {
    ErrorRecord err;
    if constexpr (std::is_void_v<decltype(f(&err.rec))>) {
        f(&err.rec);
        err.Check();
    } else {
        auto r = f(&err.rec);
        err.Check();
        return r;
    }
}

}  // namespace host

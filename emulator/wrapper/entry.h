// The common frame of every FM_* entry point: count the call, consult the
// fault plan, run the body, and turn whatever goes wrong into the error
// record's code.  No exception ever leaves an entry point.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "emulator/host_api.h"
#include "emulator/wrapper/ops.h"

namespace emu::detail {

// Thrown by a body for a failure the host reports with code 2 (a null
// handle, a position out of range where the operation has no clamp).
struct HostFailure : std::runtime_error {
    HostFailure() : std::runtime_error("host operation failed") {}
};

// Counts one call of `op` and answers the code it must fail with (0: go on).
int32_t enterCall(Op op) noexcept;

void addLiveObject() noexcept;
void removeLiveObject() noexcept;

inline void setCode(fmx_err* e, int32_t code) noexcept {
    if (e != nullptr) {
        e->code = code;
    }
}

template <class T>
T& need(T* p) {
    if (p == nullptr) {
        throw HostFailure();
    }
    return *p;
}

// Runs `body` as entry point `op`.  A planned fault, a thrown HostFailure or
// an allocation failure set the error record and give the zero value of R.
template <class R, class F>
R call(Op op, fmx_err* e, F&& body) noexcept {
    if (int32_t code = enterCall(op); code != 0) {
        setCode(e, code);
        if constexpr (!std::is_void_v<R>) {
            return R{};
        } else {
            return;
        }
    }
    setCode(e, kFmxErrNone);
    try {
        return body();
    } catch (const std::bad_alloc&) {
        setCode(e, kFmxErrOutOfMemory);
    } catch (...) {
        setCode(e, kFmxErrFailure);
    }
    if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

// A constructor: a fault gives null and allocates nothing.
template <class T, class... Args>
T* construct(Op op, fmx_err* e, Args&&... args) noexcept {
    return call<T*>(op, e, [&] {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        addLiveObject();
        return made.release();
    });
}

// A constructor whose initial value `make` works out inside the call (a copy
// of a handle that may be null, a value read from a text).
template <class T, class Make>
T* constructWith(Op op, fmx_err* e, Make&& make) noexcept {
    return call<T*>(op, e, [&] {
        auto made = std::make_unique<T>(make());
        addLiveObject();
        return made.release();
    });
}

// A Delete: the object is released even when the call is made to fail, so
// that a wrapper's cleanup can never leak.  Deleting null does nothing.
template <class T>
void destroy(Op op, fmx_err* e, T* object) noexcept {
    const int32_t code = enterCall(op);
    setCode(e, code);
    if (object != nullptr) {
        std::unique_ptr<T> owned(object);
        removeLiveObject();
    }
}

}  // namespace emu::detail

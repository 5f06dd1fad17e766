// Move-only ownership of one host object: made by a host constructor,
// released with the host's delete operation on every way out of the scope.
#pragma once

#include <utility>

#include "host/errors.h"

namespace host {

template <class T, void (*Delete)(T*, fmx_err*)>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* h) : h_(h) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Owned& operator=(Owned&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Owned() { Reset(); }

    T* Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    T* Release() { return std::exchange(h_, nullptr); }

    void Reset() {
        if (h_) {
            fmx_err err{1, 0};  // a failing delete has nothing left to report to
            Delete(std::exchange(h_, nullptr), &err);
        }
    }

private:
    T* h_ = nullptr;
};

}  // namespace host

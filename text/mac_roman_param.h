// A parameter as a Mac Roman byte string in a buffer of its own: how the
// handlers read their switches and the sum-text run number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/values.h"
#include "text/mac_roman.h"

namespace text {

// Parameter `index` read by ReadParamAsMacRoman into `Capacity` bytes (at
// most Capacity - 1 of them and a NUL); the index advances in every case.
template <size_t Capacity>
class MacRomanParam {
    static_assert(Capacity > 0);

public:
    MacRomanParam(const host::DataVect& params, uint32_t& index) {
        ReadParamAsMacRoman(params, bytes_, Capacity, index);
    }
    MacRomanParam(const MacRomanParam&) = delete;
    MacRomanParam& operator=(const MacRomanParam&) = delete;

    const char* CStr() const { return bytes_; }

private:
    char bytes_[Capacity];
};

}  // namespace text

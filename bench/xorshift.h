// A small pseudo-random generator for the benchmarks' inputs: the same
// numbers on every run, so that figures compare across builds.
#pragma once

#include <cstdint>

struct XorShift {
    uint64_t x;
    uint64_t operator()() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    }
};

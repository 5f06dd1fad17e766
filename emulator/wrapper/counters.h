// Counting one call of an operation (counters.cpp).
#pragma once

#include "emulator/wrapper/ops.h"

namespace emu::detail {

void CountCall(Op op) noexcept;

}  // namespace emu::detail

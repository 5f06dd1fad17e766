// Counting one call of an operation (counters.cpp).
#pragma once

#include "emulator/wrapper/ops.h"

namespace emu::detail {

void countCall(Op op) noexcept;

}  // namespace emu::detail

// The registry's side that the FM_ExprEnv_* entry points use (registry.cpp).
#pragma once

#include "emulator/emulator.h"

namespace emu::detail {

// Each answers the refusal code configured for the entry's ID, or 0 having
// done the work.
fmx_errcode RegisterFunction(FunctionEntry entry);
fmx_errcode UnregisterFunction(uint32_t pluginId, int16_t id);
fmx_errcode RegisterStep(StepEntry entry);
fmx_errcode UnregisterStep(uint32_t pluginId, int16_t id);

Evaluator* CurrentEvaluator();

}  // namespace emu::detail

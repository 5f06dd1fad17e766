// The registry's side that the FM_ExprEnv_* entry points use (registry.cpp).
#pragma once

#include "emulator/emulator.h"

namespace emu::detail {

// Each answers the refusal code configured for the entry's ID, or 0 having
// done the work.
fmx_errcode registerFunction(FunctionEntry entry);
fmx_errcode unregisterFunction(uint32_t pluginId, int16_t id);
fmx_errcode registerStep(StepEntry entry);
fmx_errcode unregisterStep(uint32_t pluginId, int16_t id);

Evaluator* currentEvaluator();

}  // namespace emu::detail

// Registration of the table's functions and steps with the host, and the
// dispatcher the host calls for every one of them.
#pragma once

#include <cstdint>

#include "host/fm_api.h"
#include "plugin/function_table.h"

namespace plugin {

// The host's answer, 0 when it registered the row.
fmx_errcode RegisterFunction(const FunctionRow& row);
// 0 also when the host has no script steps.
fmx_errcode RegisterScriptStep(const StepRow& step);
// Functions in table order, then (extension version 57 and up) the steps;
// stops at the first answer other than 0, which is the outcome.
fmx_errcode RegisterAll();
// Unregisters in the table's unregistration order; the outcome is the last
// answer (0 when none failed).
fmx_errcode UnregisterAll();

// The one callback the host gets with every function and step.  No exception
// ever crosses into the host: running out of memory answers
// text::Error::kOutOfMemory, any other failure kInternalFailure.
extern "C" fmx_errcode Dispatch(int16_t functionId, const FMExprEnv* env, const FMDataVect* params,
                                FMData* result);

}  // namespace plugin

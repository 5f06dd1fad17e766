// Reading a call's parameters.  The running index advances by one on every
// read, whether the parameter exists or not; a missing parameter reads as the
// empty text or 0.
#pragma once

#include <cstdint>

#include "host/values.h"

namespace text {

int32_t ReadParamAsInt(const host::DataVect& params, uint32_t& index);

// The leading switches of a function registered with one or two parameters:
// with two, parameter 0 is the switches and parameter 1 the text; with one,
// parameter 0 is the text and no switch is set.  Returns the index of the text
// parameter.  (The caller has already refused an empty parameter vector.)
uint32_t ReadOptionalSwitches(const host::DataVect& params, host::Text& switches);

// The switches of a fixed-count function: parameter 0 appended whole.
void ReadSwitches(const host::DataVect& params, host::Text& switches);

}  // namespace text

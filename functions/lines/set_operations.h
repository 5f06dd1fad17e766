// Zelvo_ANDText, Zelvo_NOTText and Zelvo_XORText: two texts as
// lists of lines, combined.  One handler serves all three by the function ID.
#pragma once

#include "plugin/handler.h"

namespace lines {

fmx_errcode HandleLineSetOperation(const plugin::FunctionCall& call);

}  // namespace lines

// Zelvo_ANDText (5), Zelvo_NOTText (8) and Zelvo_XORText (16): two texts as
// lists of lines, combined.  One handler serves all three by the function ID.
#pragma once

#include "plugin/handler.h"

namespace lines {

inline constexpr int16_t kAndTextId = 5;
inline constexpr int16_t kNotTextId = 8;
inline constexpr int16_t kXorTextId = 16;

fmx_errcode LineSetOperation(const plugin::Call& call);

}  // namespace lines

// The host compatibility check: the host's version text as a number, and a
// warning when the host is newer than the plug-in supports.
#pragma once

#include <cstdint>
#include <optional>

#include "host/protocol.h"
#include "host/text.h"

namespace plugin {

// The limits init compares with: codes up to kNewNamingFrom against the
// first, larger ones against the second.
inline constexpr uint32_t kHostLimitOld = 27999;
inline constexpr uint32_t kHostLimitNew = 41999;
inline constexpr uint32_t kNewNamingFrom = 40010;

// "Pro 21.1.1" -> 21110: a x 1000 + b x 100 + c x 10 for the dotted number
// after the last blank (a lower-case "v" counts as a dot); 0 when the text is
// absent or cannot be read.
uint32_t ParseHostVersion(const char16_t* hostVersionText);

// Prepares a warning when the host is too new; server hosts get it framed for
// the log.  A warning already pending is kept and the new one dropped.
void CheckHostCompatibility(const char* pluginName, const char* pluginVersion,
                            host::AppType appType, const char16_t* hostVersionText,
                            uint32_t limitOld, uint32_t limitNew,
                            std::optional<host::Text>& pendingWarning);

}  // namespace plugin

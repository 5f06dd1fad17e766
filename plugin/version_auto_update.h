#pragma once

#include "plugin/handler.h"

namespace plugin {

// Zelvo_VersionAutoUpdate: the version as the 8 digits a server's automatic
// update compares.
fmx_errcode HandleVersionAutoUpdate(const Call& call);

}  // namespace plugin

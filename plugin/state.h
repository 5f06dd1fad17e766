// The plug-in's lifecycle state, one record for the whole time the library is
// loaded.  Only the lifecycle messages write it; function calls only read it.
// (What never changes is in plugin/identity.h.)
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "host/protocol.h"
#include "host/text.h"

namespace plugin {

struct PluginState {
    std::atomic<int32_t> hostExtVersion{0};
    std::atomic<host::AppType> appType{host::AppType{255}};
    bool enabled = false;
    std::optional<host::Text> pendingWarning;
    int32_t registeredCount = 0;
};

PluginState& State();

}  // namespace plugin

// The plug-in's lifecycle state, one record for the whole time the library is
// loaded.  Only the lifecycle messages write it; function calls only read it.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "host/protocol.h"
#include "host/text.h"
#include "plugin/version_forms.h"

namespace plugin {

inline constexpr const char* kPluginName = "Quarn Text Plug-In";
inline constexpr int16_t kExtensionVersion = 57;
inline constexpr uint32_t kBuildNumber = 370;
inline constexpr const char* kOptionsString = "Mxq91YnYYYn";
inline constexpr uint32_t kPluginId = ('M' << 24) | ('x' << 16) | ('q' << 8) | '9';

struct PluginState {
    std::atomic<int32_t> hostExtVersion{0};
    std::atomic<host::AppType> appType{host::AppType{255}};
    bool enabled = false;
    std::optional<host::Text> pendingWarning;
    int32_t registeredCount = 0;
    void* moduleInstance = nullptr;
};

PluginState& State();

// The name "-showplugininfo" prints for an application type; null for a
// type the host does not name.
const char* AppTypeName(host::AppType appType);

}  // namespace plugin

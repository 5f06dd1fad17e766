#include "plugin/state.h"

namespace plugin {

PluginState& State() {
    static PluginState state;
    return state;
}

bool IsServerAppType(uint8_t appType) {
    return appType == 3 || appType == 4 || appType == 7 || appType == 8;
}

const char* AppTypeName(uint8_t appType) {
    static constexpr const char* kNames[] = {"Pro Advanced",
                                             "Pro",
                                             "Runtime",
                                             "Server",
                                             "Web",
                                             "Mobile",
                                             "FileMaker Server (xDBC) (6)",
                                             "FileMaker Server (SASE) (7)",
                                             "FileMaker Server (IWP) (8)"};
    return appType < 9 ? kNames[appType] : nullptr;
}

}  // namespace plugin

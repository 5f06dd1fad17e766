#include "plugin/state.h"

#include <iterator>

namespace plugin {

PluginState& State() {
    static PluginState state;
    return state;
}

const char* AppTypeName(host::AppType appType) {
    static constexpr const char* kNames[] = {"Pro Advanced",
                                             "Pro",
                                             "Runtime",
                                             "Server",
                                             "Web",
                                             "Mobile",
                                             "FileMaker Server (xDBC) (6)",
                                             "FileMaker Server (SASE) (7)",
                                             "FileMaker Server (IWP) (8)"};
    const auto index = static_cast<size_t>(appType);
    return index < std::size(kNames) ? kNames[index] : nullptr;
}

}  // namespace plugin

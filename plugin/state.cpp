#include "plugin/state.h"

namespace plugin {

PluginState& State() {
    static PluginState state;
    return state;
}

}  // namespace plugin

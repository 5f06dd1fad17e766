// The one table of the plug-in's functions and script steps.  Registration,
// unregistration and dispatch are all driven by it.
#pragma once

#include <cstdint>
#include <span>

#include "plugin/handler.h"

namespace plugin {

struct FunctionRow {
    int16_t tableId;  // key of the prototype; tableId + 10000 is the help text
    int16_t hostId;   // the ID the host calls us with (-1: the table ID)
    int16_t minArgs;
    int16_t maxArgs;
    uint32_t flags;
    Handler handler;  // null: the call answers 0 and leaves the result alone
};

struct StepRow {
    int16_t id;
    const char* name;
    const char* definition;
    const char* description;
    Handler handler;
};

// In registration order.
std::span<const FunctionRow> Functions();
std::span<const StepRow> Steps();
// Host function IDs in the order they are unregistered at shutdown.
std::span<const int16_t> UnregistrationOrder();

// The table text under a table ID (prototypes; help texts at ID + 10000), or
// the empty string when there is none.
const char* TableText(int32_t tableId);

// The host ID a row registers under.
inline int16_t HostId(const FunctionRow& row) {
    return row.hostId >= 0 ? row.hostId : row.tableId;
}

// The handler for a host function or step ID, or null.
Handler FindHandler(int16_t id);

}  // namespace plugin

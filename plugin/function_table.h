// The one table of the plug-in's functions and script steps: one row each,
// holding all the host learns of it and the handler that answers it.
// Registration, unregistration and dispatch are all driven by it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "plugin/function_ids.h"
#include "plugin/handler.h"

namespace plugin {

struct FunctionRow {
    FunctionId id;
    // "Name( parameters )"; the name the host registers is the part before
    // the first "(" (the whole prototype when it has none).
    const char* prototype;
    // "type-ahead words|description", shown by hosts that take help texts.
    const char* help;
    int16_t minArgs;
    int16_t maxArgs;
    uint32_t flags;
    Handler handler;
};

struct StepRow {
    FunctionId id;
    const char* name;
    const char* definition;  // the host's script-step XML
    const char* description;
    Handler handler;
};

// In registration order.
std::span<const FunctionRow> Functions();
std::span<const StepRow> Steps();
// The functions in the order they are unregistered at shutdown: the
// registration order, except that the rows of one name (the overloads of
// Zelvo_Version) go last-registered first.
std::span<const FunctionId> UnregistrationOrder();

constexpr std::string_view FunctionName(const FunctionRow& row) {
    const std::string_view prototype = row.prototype;
    return prototype.substr(0, prototype.find('('));
}

// The handler for a function or step ID, or null.
Handler FindHandler(FunctionId id);

}  // namespace plugin

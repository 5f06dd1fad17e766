// The one table of the plug-in's functions and script steps: one row each,
// holding all the host learns of it and the handler that answers it.
// Registration, unregistration and dispatch are all driven by it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "functions/call.h"
#include "functions/function_ids.h"

namespace plugin {

using functions::FunctionId;
using functions::Handler;

// How a call with fewer parameters than its handler reads is answered: by the
// dispatcher, without calling the handler.
enum class ShortCall : uint8_t {
    // text::Error::kBadParameter (-50) to the host; the result stays as it was.
    kHostError,
    // The error text "$$-50" as the result, in the result's own locale; 0 to the host.
    kErrorText,
    // The same text in the locale of the first parameter (the switches) when
    // the call has one; 0 to the host.
    kErrorTextInSwitchesLocale,
};

// The parameters a handler needs, and the answer to a call with fewer.
struct Needs {
    int16_t params = 0;  // 0: the handler takes any count
    ShortCall shortCall = ShortCall::kHostError;
};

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
    // Checked by the dispatcher before the handler runs.  It may ask more
    // than minArgs, which the host is told (the unique functions register 0
    // but answer a call without theText as a short one).
    Needs needs;
    Handler handler;
};

struct StepRow {
    FunctionId id;
    const char* name;
    const char* definition;  // the host's script-step XML
    const char* description;
    Needs needs;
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

// What the dispatcher needs of a function or step.
struct Route {
    Needs needs;
    Handler handler;
};
// The route for a function or step ID, if the table has it.
std::optional<Route> FindRoute(FunctionId id);

}  // namespace plugin

// Calls a registered plug-in function (or script step) the way the host
// does: a parameter vector of values, a fresh result value, the callback.
#pragma once

#include <string>
#include <vector>

#include "emulator/objects.h"

namespace emu::calc {

struct CallOutcome {
    fmx_errcode error = 0;  // the callback's answer
    bool set = false;       // the plug-in set (or cleared) the result
    FMData result;          // as the plug-in left it
};

// The result starts as an empty text in `locale`, not set.
EMU_API CallOutcome CallFunction(fmx_ExtPluginType callback, int16_t id, const FMExprEnv* env,
                                 std::vector<FMData> params, const std::string& locale);

}  // namespace emu::calc

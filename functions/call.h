// The common shape of every function and script-step handler: the call it is
// given holds all it may know of the host and of the plug-in's state.
#pragma once

#include <cstdint>

#include "functions/function_ids.h"
#include "host/exprenv.h"
#include "host/protocol.h"
#include "host/values.h"

namespace functions {

// One call of a function or script step, as the dispatcher hands it on.
struct FunctionCall {
    FunctionId functionId;
    host::ExprEnv env;
    host::DataVect params;
    host::DataRef result;
    // The extension version the host announced at init (0 before it).
    int32_t hostExtVersion = 0;
    // The kind of host application the plug-in runs in.
    host::AppType appType = host::AppType{255};
};

using Handler = fmx_errcode (*)(const FunctionCall& call);

}  // namespace functions

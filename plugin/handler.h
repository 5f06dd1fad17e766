// The common shape of every function and script-step handler.
#pragma once

#include <cstdint>

#include "host/exprenv.h"
#include "host/values.h"
#include "plugin/function_ids.h"

namespace plugin {

// One call of a function or script step, as the dispatcher hands it on.
struct FunctionCall {
    FunctionId functionId;
    host::ExprEnv env;
    host::DataVect params;
    host::DataRef result;
};

using Handler = fmx_errcode (*)(const FunctionCall& call);

}  // namespace plugin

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

// The call has fewer parameters than the handler needs.  It is the one error
// code a handler gives the host itself (leaving the result alone); handlers
// that answer the host 0 in every case write it into the result as an error
// text instead.
inline constexpr fmx_errcode kMissingParameters = -50;

}  // namespace plugin

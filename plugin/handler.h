// The common shape of every function and script-step handler.
#pragma once

#include <cstdint>

#include "host/exprenv.h"
#include "host/values.h"

namespace plugin {

struct Call {
    int16_t functionId;
    host::ExprEnv env;
    host::DataVect params;
    host::DataRef result;
};

using Handler = fmx_errcode (*)(const Call& call);

}  // namespace plugin

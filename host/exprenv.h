// The expression environment: registration with the host, evaluation of a
// calculation, and the host's session ID.
#pragma once

#include <cstdint>

#include "host/values.h"

namespace host {

class ExprEnv {
public:
    explicit ExprEnv(const FMExprEnv* h) : h_(h) {}
    const FMExprEnv* Handle() const { return h_; }
    // The host's answer to FM_ExprEnv_Evaluate; `result` receives the value.
    fmx_errcode Evaluate(TextView expression, DataRef result) const;
    // 0 when the host lacks the session-ID operation.
    uint64_t SessionId() const;

private:
    const FMExprEnv* h_;
};

fmx_errcode RegisterFunction(const QuadChar& pluginId, int16_t id, TextView name,
                             TextView prototype, int16_t minArgs, int16_t maxArgs, uint32_t flags,
                             fmx_ExtPluginType callback);
fmx_errcode RegisterFunctionEx(FM_ExprEnv_RegisterExternalFunctionEx_t fn, const QuadChar& pluginId,
                               int16_t id, TextView name, TextView prototype, TextView help,
                               int16_t minArgs, int16_t maxArgs, uint32_t flags,
                               fmx_ExtPluginType callback);
fmx_errcode UnregisterFunction(const QuadChar& pluginId, int16_t id);
fmx_errcode RegisterScriptStep(FM_ExprEnv_RegisterScriptStep_t fn, const QuadChar& pluginId,
                               int16_t id, TextView name, TextView definition, TextView description,
                               uint32_t flags, fmx_ExtPluginType callback);
fmx_errcode UnregisterScriptStep(FM_ExprEnv_UnRegisterScriptStep_t fn, const QuadChar& pluginId,
                                 int16_t id);

}  // namespace host

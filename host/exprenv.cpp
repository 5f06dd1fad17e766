#include "host/exprenv.h"

#include "host/exports.h"

namespace host {

fmx_errcode ExprEnv::Evaluate(TextView expression, DataRef result) const {
    return Call([&](fmx_err* e) {
        return FM_ExprEnv_Evaluate(h_, expression.Handle(), result.Handle(), e);
    });
}

uint64_t ExprEnv::SessionId() const {
    const auto fn = Optional().sessionId;
    if (!fn)
        return 0;
    return Call([&](fmx_err* e) { return fn(h_, e); });
}

fmx_errcode RegisterFunction(const QuadChar& pluginId, int16_t id, TextView name,
                             TextView prototype, int16_t minArgs, int16_t maxArgs, uint32_t flags,
                             fmx_ExtPluginType callback) {
    return Call([&](fmx_err* e) {
        return FM_ExprEnv_RegisterExternalFunction(pluginId.Handle(), id, name.Handle(),
                                                   prototype.Handle(), minArgs, maxArgs, flags,
                                                   callback, e);
    });
}

fmx_errcode RegisterFunctionEx(FM_ExprEnv_RegisterExternalFunctionEx_t fn, const QuadChar& pluginId,
                               int16_t id, TextView name, TextView prototype, TextView help,
                               int16_t minArgs, int16_t maxArgs, uint32_t flags,
                               fmx_ExtPluginType callback) {
    return Call([&](fmx_err* e) {
        return fn(pluginId.Handle(), id, name.Handle(), prototype.Handle(), help.Handle(), minArgs,
                  maxArgs, flags, callback, e);
    });
}

fmx_errcode UnregisterFunction(const QuadChar& pluginId, int16_t id) {
    return Call([&](fmx_err* e) {
        return FM_ExprEnv_UnRegisterExternalFunction(pluginId.Handle(), id, e);
    });
}

fmx_errcode RegisterScriptStep(FM_ExprEnv_RegisterScriptStep_t fn, const QuadChar& pluginId,
                               int16_t id, TextView name, TextView definition, TextView description,
                               uint32_t flags, fmx_ExtPluginType callback) {
    return Call([&](fmx_err* e) {
        return fn(pluginId.Handle(), id, name.Handle(), definition.Handle(), description.Handle(),
                  flags, callback, e);
    });
}

fmx_errcode UnregisterScriptStep(FM_ExprEnv_UnRegisterScriptStep_t fn, const QuadChar& pluginId,
                                 int16_t id) {
    return Call([&](fmx_err* e) { return fn(pluginId.Handle(), id, e); });
}

}  // namespace host

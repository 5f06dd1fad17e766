#include "plugin/registry.h"

#include <cstring>
#include <new>

#include "host/exports.h"
#include "host/exprenv.h"
#include "plugin/function_table.h"
#include "plugin/state.h"

namespace plugin {

namespace {

constexpr uint32_t kStepFlags = 0x00FF007E;

// The plug-in ID object: made on first use, set to "Mxq9" each time it is
// fetched, released when the library is unloaded.
const host::QuadChar& PluginId() {
    static host::QuadChar id;
    id.setMacType(kPluginId);
    return id;
}

host::Text TableTextAsHost(int32_t tableId) {
    host::Text t;
    t.assign(TableText(tableId), kFmxEncUtf8);
    return t;
}

}  // namespace

fmx_errcode RegisterFunction(int32_t tableId, int16_t minArgs, int16_t maxArgs, uint32_t flags,
                             int16_t hostId) {
    host::Text name = TableTextAsHost(tableId);
    const uint32_t paren = [&] {
        host::Text open;
        open.assign("(", kFmxEncUtf8);
        return name.find(open, 0);
    }();
    if (paren != host::kNpos)
        name.erase(paren, host::kNpos);
    if (name.empty())
        return -92;

    host::Text prototype = TableTextAsHost(tableId);
    if (prototype.empty())
        return -92;

    host::Text help;
    if (State().hostExtVersion >= 56)
        help.assign(TableText(tableId + 10000), kFmxEncUtf8);

    const int16_t id = hostId >= 0 ? hostId : static_cast<int16_t>(tableId);
    const auto registerEx = host::Optional().registerFunctionEx;
    const fmx_errcode answer =
        (!help.empty() && registerEx)
            ? host::RegisterFunctionEx(registerEx, PluginId(), id, name, prototype, help, minArgs,
                                       maxArgs, flags, Dispatch)
            : host::RegisterFunction(PluginId(), id, name, prototype, minArgs, maxArgs, flags,
                                     Dispatch);
    if (answer == 0)
        ++State().registeredCount;
    return answer;
}

fmx_errcode RegisterScriptStep(int16_t id, const char* name, const char* definition,
                               const char* description) {
    host::Text nameText, definitionText, descriptionText;
    nameText.assign(name, kFmxEncUtf8);
    definitionText.assign(definition, kFmxEncUtf8);
    descriptionText.assign(description, kFmxEncUtf8);

    fmx_errcode answer = 0;
    const auto registerStep = host::Optional().registerScriptStep;
    if (!definitionText.empty() && registerStep) {
        answer = host::RegisterScriptStep(registerStep, PluginId(), id, nameText, definitionText,
                                          descriptionText, kStepFlags, Dispatch);
    }
    if (answer == 0)
        ++State().registeredCount;
    return answer;
}

fmx_errcode RegisterAll() {
    for (const FunctionRow& row : Functions()) {
        const fmx_errcode answer =
            RegisterFunction(row.tableId, row.minArgs, row.maxArgs, row.flags, row.hostId);
        if (answer != 0)
            return answer;
    }
    if (State().hostExtVersion >= 57) {
        for (const StepRow& step : Steps()) {
            const fmx_errcode answer =
                RegisterScriptStep(step.id, step.name, step.definition, step.description);
            if (answer != 0)
                return answer;
        }
    }
    return 0;
}

fmx_errcode UnregisterAll() {
    if (State().registeredCount < 1)
        return 0;
    fmx_errcode answer = 0;
    for (const int16_t id : UnregistrationOrder()) {
        --State().registeredCount;
        answer = host::UnregisterFunction(PluginId(), id);
        if (answer != 0)
            return answer;
    }
    if (State().hostExtVersion >= 57) {
        const auto unregisterStep = host::Optional().unregisterScriptStep;
        for (const StepRow& step : Steps()) {
            --State().registeredCount;
            answer = unregisterStep
                         ? host::UnregisterScriptStep(unregisterStep, PluginId(), step.id)
                         : 0;
            if (answer != 0)
                return answer;
        }
    }
    return answer;
}

extern "C" fmx_errcode Dispatch(int16_t functionId, const FMExprEnv* env, const FMDataVect* params,
                                FMData* result) {
    try {
        const Handler handler = FindHandler(functionId);
        if (!handler)
            return 0;
        return handler(
            Call{functionId, host::ExprEnv(env), host::DataVect(params), host::DataRef(result)});
    } catch (const host::HostOutOfMemory&) {
        return kAnswerOutOfMemory;
    } catch (const std::bad_alloc&) {
        return kAnswerOutOfMemory;
    } catch (...) {
        return kAnswerInternalFailure;
    }
}

}  // namespace plugin

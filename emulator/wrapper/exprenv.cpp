// FM_ExprEnv_*: registration of functions and script steps, evaluation of a
// calculation, and the session ID.  The legacy build (FMWRAPPER_LEGACY)
// leaves out the four exports that older hosts lack.
#include <type_traits>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/registry.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

namespace {

// Not the host's calculation engine: evaluation is unavailable.
constexpr fmx_errcode kNoEvaluator = 3;

std::u16string textOrEmpty(const FMText* t) {
    return t != nullptr ? t->units : std::u16string();
}

fmx_errcode registerFunction(const FMQuadChar* pluginId, int16_t functionId, const FMText* name,
                             const FMText* prototype, const FMText* description, int16_t minArgs,
                             int16_t maxArgs, uint32_t flags, fmx_ExtPluginType callback) {
    emu::FunctionEntry entry;
    entry.pluginId = need(pluginId).macType;
    entry.id = functionId;
    entry.name = need(name).units;
    entry.prototype = textOrEmpty(prototype);
    entry.help = textOrEmpty(description);
    entry.minArgs = minArgs;
    entry.maxArgs = maxArgs;
    entry.flags = flags;
    entry.callback = callback;
    return emu::detail::registerFunction(std::move(entry));
}

}  // namespace

fmx_errcode FM_ExprEnv_RegisterExternalFunction(const FMQuadChar* pluginId, int16_t functionId,
                                                const FMText* name, const FMText* prototype,
                                                int16_t minArgs, int16_t maxArgs, uint32_t flags,
                                                fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterExternalFunction, e, [&] {
        return registerFunction(pluginId, functionId, name, prototype, nullptr, minArgs, maxArgs,
                                flags, callback);
    });
}

fmx_errcode FM_ExprEnv_UnRegisterExternalFunction(const FMQuadChar* pluginId, int16_t functionId,
                                                  fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_UnRegisterExternalFunction, e, [&] {
        return emu::detail::unregisterFunction(need(pluginId).macType, functionId);
    });
}

// Without an evaluator the result is cleared to an empty text and the answer
// is error 3 (command unavailable).
fmx_errcode FM_ExprEnv_Evaluate(const FMExprEnv* env, const FMText* expression, FMData* result,
                                fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_Evaluate, e, [&] {
        const FMExprEnv& environment = need(env);
        const std::u16string_view source = need(expression).units;
        FMData& out = need(result);
        emu::Evaluator* evaluator = emu::detail::currentEvaluator();
        if (evaluator == nullptr) {
            out.type = kFmxTypeText;
            out.text.units.clear();
            out.number = FMFixPt{};
            return kNoEvaluator;
        }
        return evaluator->evaluate(environment, source, out);
    });
}

#ifndef FMWRAPPER_LEGACY

extern "C" {

FMAPI fmx_errcode FM_ExprEnv_RegisterExternalFunctionEx(const FMQuadChar* pluginId,
                                                        int16_t functionId, const FMText* name,
                                                        const FMText* prototype,
                                                        const FMText* description, int16_t minArgs,
                                                        int16_t maxArgs, uint32_t flags,
                                                        fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterExternalFunctionEx, e, [&] {
        return registerFunction(pluginId, functionId, name, prototype, description, minArgs,
                                maxArgs, flags, callback);
    });
}

FMAPI fmx_errcode FM_ExprEnv_RegisterScriptStep(const FMQuadChar* pluginId, int16_t stepId,
                                                const FMText* name, const FMText* definition,
                                                const FMText* description, uint32_t flags,
                                                fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterScriptStep, e, [&] {
        emu::StepEntry entry;
        entry.pluginId = need(pluginId).macType;
        entry.id = stepId;
        entry.name = need(name).units;
        entry.definition = textOrEmpty(definition);
        entry.description = textOrEmpty(description);
        entry.flags = flags;
        entry.callback = callback;
        return emu::detail::registerStep(std::move(entry));
    });
}

FMAPI fmx_errcode FM_ExprEnv_UnRegisterScriptStep(const FMQuadChar* pluginId, int16_t stepId,
                                                  fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_UnRegisterScriptStep, e, [&] {
        return emu::detail::unregisterStep(need(pluginId).macType, stepId);
    });
}

FMAPI uint64_t FM_ExprEnv_SessionID(const FMExprEnv* env, fmx_err* e) {
    return call<uint64_t>(Op::FM_ExprEnv_SessionID, e, [&] { return need(env).sessionId; });
}

}  // extern "C"

// Their shapes are fixed by the typedefs the plug-in looks them up with.
static_assert(std::is_same_v<decltype(&FM_ExprEnv_RegisterExternalFunctionEx),
                             FM_ExprEnv_RegisterExternalFunctionEx_t>);
static_assert(
    std::is_same_v<decltype(&FM_ExprEnv_RegisterScriptStep), FM_ExprEnv_RegisterScriptStep_t>);
static_assert(
    std::is_same_v<decltype(&FM_ExprEnv_UnRegisterScriptStep), FM_ExprEnv_UnRegisterScriptStep_t>);
static_assert(std::is_same_v<decltype(&FM_ExprEnv_SessionID), FM_ExprEnv_SessionID_t>);

#endif

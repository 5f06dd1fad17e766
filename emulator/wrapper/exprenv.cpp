// FM_ExprEnv_*: registration of functions and script steps, evaluation of a
// calculation, the Get functions a host without a database can answer,
// FileMaker paths, SQL on files (there are none) and the session and file
// IDs.  The legacy build (FMWRAPPER_LEGACY) leaves out the exports that
// older hosts lack.
#include <type_traits>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/environment.h"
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

void emptyText(FMData& out) {
    out.type = emu::kTypeText;
    out.text.units.clear();
    out.text.runs.clear();
    out.number = FMFixPt{};
    out.numberPending = false;
    out.moment = FMDateTime{};
    out.binary = FMBinaryData{};
}

}  // namespace

FMExprEnv* FM_ExprEnv_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMExprEnv>(Op::FM_ExprEnv_Constructor1, e);
}

void FM_ExprEnv_Delete(FMExprEnv* env, fmx_err* e) {
    emu::detail::destroy(Op::FM_ExprEnv_Delete, e, env);
}

fmx_errcode FM_ExprEnv_RegisterExternalFunction(const FMQuadChar* pluginId, short functionId,
                                                const FMText* name, const FMText* prototype,
                                                short minArgs, short maxArgs, uint32_t flags,
                                                fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterExternalFunction, e, [&] {
        return registerFunction(pluginId, functionId, name, prototype, nullptr, minArgs, maxArgs,
                                flags, callback);
    });
}

fmx_errcode FM_ExprEnv_UnRegisterExternalFunction(const FMQuadChar* pluginId, short functionId,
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
            emptyText(out);
            return kNoEvaluator;
        }
        return evaluator->evaluate(environment, source, out);
    });
}

fmx_errcode FM_ExprEnv_EvaluateGetFunction(const FMExprEnv* env, short functionValue,
                                           FMData* result, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_EvaluateGetFunction, e, [&] {
        const FMExprEnv& environment = need(env);
        FMData& out = need(result);
        return emu::detail::getFunction(environment, functionValue, out);
    });
}

fmx_errcode FM_ExprEnv_EvaluateConvertToFileMakerPath(const FMExprEnv* env, const FMText* inPath,
                                                      int32_t inFormat, FMText* outFMPath,
                                                      fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_EvaluateConvertToFileMakerPath, e, [&] {
        need(env);
        FMText& out = need(outFMPath);
        out.runs.clear();
        return emu::detail::toFileMakerPath(need(inPath).units, inFormat, out.units);
    });
}

fmx_errcode FM_ExprEnv_EvaluateConvertFromFileMakerPath(const FMExprEnv* env,
                                                        const FMText* inFMPath, int32_t inFormat,
                                                        FMText* outPath, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_EvaluateConvertFromFileMakerPath, e, [&] {
        need(env);
        FMText& out = need(outPath);
        out.runs.clear();
        return emu::detail::fromFileMakerPath(need(inFMPath).units, inFormat, out.units);
    });
}

// The host has no database: every table is missing, so every query answers
// as FileMaker does for a table that does not exist, with no rows.
fmx_errcode FM_ExprEnv_ExecuteFileSQL(const FMExprEnv* env, const FMText* expression,
                                      const FMText* filename, const FMDataVect* parameters,
                                      FMRowVect* result, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_ExecuteFileSQL, e, [&] {
        need(env);
        need(expression);
        need(filename);
        need(parameters);
        need(result).rows.clear();
        return emu::detail::kSqlError;
    });
}

// As above; the text result is FileMaker's "?" for a query in error.
fmx_errcode FM_ExprEnv_ExecuteFileSQLTextResult(const FMExprEnv* env, const FMText* expression,
                                                const FMText* filename,
                                                const FMDataVect* parameters, FMData* result,
                                                uint16_t colSep, uint16_t rowSep, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_ExecuteFileSQLTextResult, e, [&] {
        need(env);
        need(expression);
        need(filename);
        need(parameters);
        (void)colSep;
        (void)rowSep;
        FMData& out = need(result);
        emptyText(out);
        out.text.units = u"?";
        out.numberPending = true;
        return emu::detail::kSqlError;
    });
}

#ifndef FMWRAPPER_LEGACY

fmx_errcode FM_ExprEnv_RegisterExternalFunctionEx(const FMQuadChar* pluginId, short functionId,
                                                  const FMText* name, const FMText* prototype,
                                                  const FMText* description, short minArgs,
                                                  short maxArgs, uint32_t flags,
                                                  fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterExternalFunctionEx, e, [&] {
        return registerFunction(pluginId, functionId, name, prototype, description, minArgs,
                                maxArgs, flags, callback);
    });
}

fmx_errcode FM_ExprEnv_RegisterScriptStep(const FMQuadChar* pluginId, short stepId,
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

fmx_errcode FM_ExprEnv_UnRegisterScriptStep(const FMQuadChar* pluginId, short stepId, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_UnRegisterScriptStep, e, [&] {
        return emu::detail::unregisterStep(need(pluginId).macType, stepId);
    });
}

fmx_ptrtype FM_ExprEnv_SessionID(const FMExprEnv* env, fmx_err* e) {
    return call<fmx_ptrtype>(Op::FM_ExprEnv_SessionID, e, [&] { return need(env).sessionId; });
}

// 0: no file is open in this host.
fmx_ptrtype FM_ExprEnv_FileID(const FMExprEnv* env, fmx_err* e) {
    return call<fmx_ptrtype>(Op::FM_ExprEnv_FileID, e, [&] { return need(env).fileId; });
}

#endif

// FM_ExprEnv_*: registration of functions and script steps, evaluation of a
// calculation, the Get functions a host without a database can answer,
// FileMaker paths, SQL on files (there are none) and the session and file
// IDs.  The legacy build (FMWRAPPER_LEGACY) leaves out the exports that
// older hosts lack.
#include <type_traits>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/environment.h"
#include "emulator/wrapper/internal.h"
#include "emulator/wrapper/registry.h"

using emu::detail::call;
using emu::detail::Need;
using emu::detail::Op;

namespace {

// Not the host's calculation engine: evaluation is unavailable.
constexpr fmx_errcode kNoEvaluator = 3;

std::u16string TextOrEmpty(const FMText* t) {
    return t != nullptr ? t->units : std::u16string();
}

fmx_errcode RegisterFunction(const FMQuadChar* pluginId, int16_t functionId, const FMText* name,
                             const FMText* prototype, const FMText* description, int16_t minArgs,
                             int16_t maxArgs, uint32_t flags, fmx_ExtPluginType callback) {
    emu::FunctionEntry entry;
    entry.pluginId = Need(pluginId).macType;
    entry.id = functionId;
    entry.name = Need(name).units;
    entry.prototype = TextOrEmpty(prototype);
    entry.help = TextOrEmpty(description);
    entry.minArgs = minArgs;
    entry.maxArgs = maxArgs;
    entry.flags = flags;
    entry.callback = callback;
    return emu::detail::RegisterFunction(std::move(entry));
}

void EmptyText(FMData& out) {
    emu::detail::ClearValue(out);
    out.type = emu::kTypeText;
}

}  // namespace

FMExprEnv* FM_ExprEnv_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMExprEnv>(Op::FM_ExprEnv_Constructor1, e);
}

void FM_ExprEnv_Delete(FMExprEnv* env, fmx_err* e) {
    emu::detail::Destroy(Op::FM_ExprEnv_Delete, e, env);
}

fmx_errcode FM_ExprEnv_RegisterExternalFunction(const FMQuadChar* pluginId, short functionId,
                                                const FMText* name, const FMText* prototype,
                                                short minArgs, short maxArgs, uint32_t flags,
                                                fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterExternalFunction, e, [&] {
        return RegisterFunction(pluginId, functionId, name, prototype, nullptr, minArgs, maxArgs,
                                flags, callback);
    });
}

fmx_errcode FM_ExprEnv_UnRegisterExternalFunction(const FMQuadChar* pluginId, short functionId,
                                                  fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_UnRegisterExternalFunction, e, [&] {
        return emu::detail::UnregisterFunction(Need(pluginId).macType, functionId);
    });
}

// Without an evaluator the result is cleared to an empty text and the answer
// is error 3 (command unavailable).
fmx_errcode FM_ExprEnv_Evaluate(const FMExprEnv* env, const FMText* expression, FMData* result,
                                fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_Evaluate, e, [&] {
        const FMExprEnv& environment = Need(env);
        const std::u16string_view source = Need(expression).units;
        FMData& out = Need(result);
        emu::Evaluator* evaluator = emu::detail::CurrentEvaluator();
        if (evaluator == nullptr) {
            EmptyText(out);
            return kNoEvaluator;
        }
        return evaluator->Evaluate(environment, source, out);
    });
}

fmx_errcode FM_ExprEnv_EvaluateGetFunction(const FMExprEnv* env, short functionValue,
                                           FMData* result, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_EvaluateGetFunction, e, [&] {
        const FMExprEnv& environment = Need(env);
        FMData& out = Need(result);
        return emu::detail::GetFunction(environment, functionValue, out);
    });
}

fmx_errcode FM_ExprEnv_EvaluateConvertToFileMakerPath(const FMExprEnv* env, const FMText* inPath,
                                                      int32_t inFormat, FMText* outFMPath,
                                                      fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_EvaluateConvertToFileMakerPath, e, [&] {
        Need(env);
        FMText& out = Need(outFMPath);
        out.runs.clear();
        return emu::detail::ToFileMakerPath(Need(inPath).units, inFormat, out.units);
    });
}

fmx_errcode FM_ExprEnv_EvaluateConvertFromFileMakerPath(const FMExprEnv* env,
                                                        const FMText* inFMPath, int32_t inFormat,
                                                        FMText* outPath, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_EvaluateConvertFromFileMakerPath, e, [&] {
        Need(env);
        FMText& out = Need(outPath);
        out.runs.clear();
        return emu::detail::FromFileMakerPath(Need(inFMPath).units, inFormat, out.units);
    });
}

// The host has no database: every table is missing, so every query answers
// as FileMaker does for a table that does not exist, with no rows.
fmx_errcode FM_ExprEnv_ExecuteFileSQL(const FMExprEnv* env, const FMText* expression,
                                      const FMText* filename, const FMDataVect* parameters,
                                      FMRowVect* result, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_ExecuteFileSQL, e, [&] {
        Need(env);
        Need(expression);
        Need(filename);
        Need(parameters);
        Need(result).rows.clear();
        return emu::detail::kSqlError;
    });
}

// As above; the text result is FileMaker's "?" for a query in error.
fmx_errcode FM_ExprEnv_ExecuteFileSQLTextResult(const FMExprEnv* env, const FMText* expression,
                                                const FMText* filename,
                                                const FMDataVect* parameters, FMData* result,
                                                uint16_t colSep, uint16_t rowSep, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_ExecuteFileSQLTextResult, e, [&] {
        Need(env);
        Need(expression);
        Need(filename);
        Need(parameters);
        (void)colSep;
        (void)rowSep;
        FMData& out = Need(result);
        EmptyText(out);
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
        return RegisterFunction(pluginId, functionId, name, prototype, description, minArgs,
                                maxArgs, flags, callback);
    });
}

fmx_errcode FM_ExprEnv_RegisterScriptStep(const FMQuadChar* pluginId, short stepId,
                                          const FMText* name, const FMText* definition,
                                          const FMText* description, uint32_t flags,
                                          fmx_ExtPluginType callback, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_RegisterScriptStep, e, [&] {
        emu::StepEntry entry;
        entry.pluginId = Need(pluginId).macType;
        entry.id = stepId;
        entry.name = Need(name).units;
        entry.definition = TextOrEmpty(definition);
        entry.description = TextOrEmpty(description);
        entry.flags = flags;
        entry.callback = callback;
        return emu::detail::RegisterStep(std::move(entry));
    });
}

fmx_errcode FM_ExprEnv_UnRegisterScriptStep(const FMQuadChar* pluginId, short stepId, fmx_err* e) {
    return call<fmx_errcode>(Op::FM_ExprEnv_UnRegisterScriptStep, e, [&] {
        return emu::detail::UnregisterStep(Need(pluginId).macType, stepId);
    });
}

fmx_ptrtype FM_ExprEnv_SessionID(const FMExprEnv* env, fmx_err* e) {
    return call<fmx_ptrtype>(Op::FM_ExprEnv_SessionID, e, [&] { return Need(env).sessionId; });
}

// 0: no file is open in this host.
fmx_ptrtype FM_ExprEnv_FileID(const FMExprEnv* env, fmx_err* e) {
    return call<fmx_ptrtype>(Op::FM_ExprEnv_FileID, e, [&] { return Need(env).fileId; });
}

#endif

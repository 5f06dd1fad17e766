// The four host operations that an older host lacks.  They are looked up by
// name in the host library that is already loaded, never linked to.
#pragma once

#include "host/fm_api.h"

namespace host {

struct OptionalExports {
    FM_ExprEnv_RegisterExternalFunctionEx_t registerFunctionEx = nullptr;
    FM_ExprEnv_RegisterScriptStep_t registerScriptStep = nullptr;
    FM_ExprEnv_UnRegisterScriptStep_t unregisterScriptStep = nullptr;
    FM_ExprEnv_SessionID_t sessionId = nullptr;
};

// Looked up once per process (the host library stays loaded as long as we are).
const OptionalExports& Optional();

// The address of an export of the loaded host library, or null when the
// library is not loaded or lacks it.  One source per platform.
void* FindHostExport(const char* name);

}  // namespace host

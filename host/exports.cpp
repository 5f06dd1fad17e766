#include "host/exports.h"

namespace host {

const OptionalExports& Optional() {
    static const OptionalExports found = [] {
        OptionalExports x;
        x.registerFunctionEx = reinterpret_cast<FM_ExprEnv_RegisterExternalFunctionEx_t>(
            FindHostExport("FM_ExprEnv_RegisterExternalFunctionEx"));
        x.registerScriptStep = reinterpret_cast<FM_ExprEnv_RegisterScriptStep_t>(
            FindHostExport("FM_ExprEnv_RegisterScriptStep"));
        x.unregisterScriptStep = reinterpret_cast<FM_ExprEnv_UnRegisterScriptStep_t>(
            FindHostExport("FM_ExprEnv_UnRegisterScriptStep"));
        x.sessionId =
            reinterpret_cast<FM_ExprEnv_SessionID_t>(FindHostExport("FM_ExprEnv_SessionID"));
        return x;
    }();
    return found;
}

}  // namespace host

// Every FM_* operation the library exports, in one list.  The counters and
// the fault plan index their tables by this list; a name is the exported
// symbol's name.
#pragma once

#define FMWRAPPER_OPS(X)                     \
    X(FM_Text_Constructor1)                  \
    X(FM_Text_Delete)                        \
    X(FM_Text_Assign)                        \
    X(FM_Text_AssignWithLength)              \
    X(FM_Text_AssignUnicode)                 \
    X(FM_Text_AssignUnicodeWithLength)       \
    X(FM_Text_SetText)                       \
    X(FM_Text_AppendText)                    \
    X(FM_Text_InsertText)                    \
    X(FM_Text_DeleteText)                    \
    X(FM_Text_GetSize)                       \
    X(FM_Text_GetUnicode)                    \
    X(FM_Text_GetBytes)                      \
    X(FM_Text_Find)                          \
    X(FM_Text_FindIgnoringCase)              \
    X(FM_Text_operatorLT)                    \
    X(FM_Text_operatorGT)                    \
    X(FM_FixPt_Constructor1)                 \
    X(FM_FixPt_Delete)                       \
    X(FM_FixPt_AssignInt)                    \
    X(FM_FixPt_AssignFixPt)                  \
    X(FM_FixPt_Multiply)                     \
    X(FM_FixPt_Increment)                    \
    X(FM_FixPt_AsLong)                       \
    X(FM_DateTime_Constructor1)              \
    X(FM_DateTime_Delete)                    \
    X(FM_DateTime_SetSecondsSinceEpoch)      \
    X(FM_DateTime_GetYear)                   \
    X(FM_DateTime_GetMonth)                  \
    X(FM_DateTime_GetDay)                    \
    X(FM_DateTime_GetHour)                   \
    X(FM_DateTime_GetMinute)                 \
    X(FM_DateTime_GetSec)                    \
    X(FM_QuadChar_Constructor1)              \
    X(FM_QuadChar_Delete)                    \
    X(FM_QuadChar_SetMacType)                \
    X(FM_QuadChar_GetMacType)                \
    X(FM_Data_Constructor1)                  \
    X(FM_Data_Delete)                        \
    X(FM_Data_Clear)                         \
    X(FM_Data_GetAsText)                     \
    X(FM_Data_GetAsNumber)                   \
    X(FM_Data_GetLocale)                     \
    X(FM_Data_SetAsText)                     \
    X(FM_Data_SetAsNumber)                   \
    X(FM_DataVect_Size)                      \
    X(FM_DataVect_At)                        \
    X(FM_DataVect_AtAsText)                  \
    X(FM_DataVect_AtAsNumber)                \
    X(FM_ExprEnv_RegisterExternalFunction)   \
    X(FM_ExprEnv_UnRegisterExternalFunction) \
    X(FM_ExprEnv_Evaluate)                   \
    X(FM_ExprEnv_RegisterExternalFunctionEx) \
    X(FM_ExprEnv_RegisterScriptStep)         \
    X(FM_ExprEnv_UnRegisterScriptStep)       \
    X(FM_ExprEnv_SessionID)

namespace emu::detail {

enum class Op : int {
#define FMWRAPPER_OP_ENUM(name) name,
    FMWRAPPER_OPS(FMWRAPPER_OP_ENUM)
#undef FMWRAPPER_OP_ENUM
        kCount
};

inline constexpr int kOpCount = static_cast<int>(Op::kCount);

}  // namespace emu::detail

/* The host's plug-in API as this plug-in sees it: C-linkage FM_* operations
 * exported by the host library (FMWrapper), opaque handles, and the call
 * record of FMExternCallProc.  The plug-in calls these; the emulator
 * implements them.  Every operation takes the error record last: after the
 * call, code 1 means out of memory and code 2 any other failure. */
#ifndef QUARN_HOST_FM_API_H
#define QUARN_HOST_FM_API_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(FMWRAPPER_BUILD)
#define FMAPI __declspec(dllexport)
#else
#define FMAPI __declspec(dllimport)
#endif
#else
#define FMAPI __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct fmx_err {
    int32_t version; /* always 1 */
    int32_t code;    /* 0 ok, 1 out of memory, 2 any other failure */
} fmx_err;

enum { kFmxErrNone = 0, kFmxErrOutOfMemory = 1, kFmxErrFailure = 2 };

typedef struct FMText FMText;
typedef struct FMData FMData;
typedef struct FMDataVect FMDataVect;
typedef struct FMFixPt FMFixPt;
typedef struct FMDateTime FMDateTime;
typedef struct FMQuadChar FMQuadChar;
typedef struct FMExprEnv FMExprEnv;
typedef struct FMLocale FMLocale;

typedef uint16_t fmx_unichar;
typedef int16_t fmx_errcode;

/* Text encodings of FM_Text_Assign / FM_Text_GetBytes. */
enum { kFmxEncAscii = 0, kFmxEncUtf8 = 1, kFmxEncAsciiAlt = 2, kFmxEncMacRoman = 4 };

/* Data types of FM_Data_SetAsText / SetAsNumber / Clear. */
enum { kFmxTypeInvalid = 0, kFmxTypeText = 1, kFmxTypeNumber = 2 };

/* "to the end" for sizes, "not found" for positions. */
#define FMX_NPOS 0xFFFFFFFFu

/* The one callback the plug-in registers for every function and step. */
typedef fmx_errcode (*fmx_ExtPluginType)(int16_t functionId, const FMExprEnv* env,
                                         const FMDataVect* parms, FMData* result);

/* ---- Text ---- */
FMAPI FMText* FM_Text_Constructor1(fmx_err* e);
FMAPI void FM_Text_Delete(FMText* t, fmx_err* e);
FMAPI void FM_Text_Assign(FMText* t, const char* s, int32_t encoding, fmx_err* e);
FMAPI void FM_Text_AssignWithLength(FMText* t, const char* s, uint32_t length, int32_t encoding,
                                    fmx_err* e);
FMAPI void FM_Text_AssignUnicode(FMText* t, const fmx_unichar* s, fmx_err* e);
FMAPI void FM_Text_AssignUnicodeWithLength(FMText* t, const fmx_unichar* s, uint32_t length,
                                           fmx_err* e);
/* Replace t by the range [position, position+size) of source. */
FMAPI void FM_Text_SetText(FMText* t, const FMText* source, uint32_t position, uint32_t size,
                           fmx_err* e);
FMAPI void FM_Text_AppendText(FMText* t, const FMText* source, uint32_t position, uint32_t size,
                              fmx_err* e);
/* Insert all of source into t before position. */
FMAPI void FM_Text_InsertText(FMText* t, const FMText* source, uint32_t position, fmx_err* e);
FMAPI void FM_Text_DeleteText(FMText* t, uint32_t position, uint32_t size, fmx_err* e);
FMAPI uint32_t FM_Text_GetSize(const FMText* t, fmx_err* e);
/* Copies units; adds no terminator. */
FMAPI void FM_Text_GetUnicode(const FMText* t, fmx_unichar* buffer, uint32_t position,
                              uint32_t size, fmx_err* e);
/* Encodes the range into buffer (bufferSize bytes), always NUL-terminated. */
FMAPI void FM_Text_GetBytes(const FMText* t, char* buffer, uint32_t bufferSize, uint32_t position,
                            uint32_t size, int32_t encoding, fmx_err* e);
FMAPI uint32_t FM_Text_Find(const FMText* t, const FMText* needle, uint32_t position, fmx_err* e);
FMAPI uint32_t FM_Text_FindIgnoringCase(const FMText* t, const FMText* needle, uint32_t position,
                                        fmx_err* e);
FMAPI int32_t FM_Text_operatorLT(const FMText* a, const FMText* b, fmx_err* e);
FMAPI int32_t FM_Text_operatorGT(const FMText* a, const FMText* b, fmx_err* e);

/* ---- Locale ---- (only ever obtained from a Data value) */

/* ---- FixPt ---- */
FMAPI FMFixPt* FM_FixPt_Constructor1(int32_t value, int32_t precision, fmx_err* e);
FMAPI void FM_FixPt_Delete(FMFixPt* f, fmx_err* e);
FMAPI void FM_FixPt_AssignInt(FMFixPt* f, int32_t value, fmx_err* e);
FMAPI void FM_FixPt_AssignFixPt(FMFixPt* f, const FMFixPt* value, fmx_err* e);
/* f = f * factor */
FMAPI void FM_FixPt_Multiply(FMFixPt* f, const FMFixPt* factor, fmx_err* e);
/* f = f + n */
FMAPI void FM_FixPt_Increment(FMFixPt* f, int32_t n, fmx_err* e);
/* Truncates toward zero and clamps to the 32-bit range. */
FMAPI int32_t FM_FixPt_AsLong(const FMFixPt* f, fmx_err* e);

/* ---- DateTime ---- */
FMAPI FMDateTime* FM_DateTime_Constructor1(fmx_err* e);
FMAPI void FM_DateTime_Delete(FMDateTime* d, fmx_err* e);
/* Seconds since 0001-01-01 00:00:00, proleptic Gregorian calendar. */
FMAPI void FM_DateTime_SetSecondsSinceEpoch(FMDateTime* d, const FMFixPt* seconds, fmx_err* e);
FMAPI int16_t FM_DateTime_GetYear(const FMDateTime* d, fmx_err* e);
FMAPI int16_t FM_DateTime_GetMonth(const FMDateTime* d, fmx_err* e);
FMAPI int16_t FM_DateTime_GetDay(const FMDateTime* d, fmx_err* e);
FMAPI int16_t FM_DateTime_GetHour(const FMDateTime* d, fmx_err* e);
FMAPI int16_t FM_DateTime_GetMinute(const FMDateTime* d, fmx_err* e);
FMAPI int16_t FM_DateTime_GetSec(const FMDateTime* d, fmx_err* e);

/* ---- QuadChar ---- */
FMAPI FMQuadChar* FM_QuadChar_Constructor1(fmx_err* e);
FMAPI void FM_QuadChar_Delete(FMQuadChar* q, fmx_err* e);
FMAPI void FM_QuadChar_SetMacType(FMQuadChar* q, uint32_t type, fmx_err* e);
FMAPI uint32_t FM_QuadChar_GetMacType(const FMQuadChar* q, fmx_err* e);

/* ---- Data ---- */
FMAPI FMData* FM_Data_Constructor1(fmx_err* e);
FMAPI void FM_Data_Delete(FMData* d, fmx_err* e);
FMAPI void FM_Data_Clear(FMData* d, int32_t newNativeType, fmx_err* e);
FMAPI const FMText* FM_Data_GetAsText(const FMData* d, fmx_err* e);
FMAPI const FMFixPt* FM_Data_GetAsNumber(const FMData* d, fmx_err* e);
FMAPI const FMLocale* FM_Data_GetLocale(const FMData* d, fmx_err* e);
/* Returns 0 when set. */
FMAPI fmx_errcode FM_Data_SetAsText(FMData* d, const FMText* text, const FMLocale* locale,
                                    int32_t nativeType, fmx_err* e);
FMAPI void FM_Data_SetAsNumber(FMData* d, const FMFixPt* number, int32_t nativeType, fmx_err* e);

/* ---- DataVect ---- */
FMAPI uint32_t FM_DataVect_Size(const FMDataVect* v, fmx_err* e);
FMAPI const FMData* FM_DataVect_At(const FMDataVect* v, uint32_t position, fmx_err* e);
FMAPI const FMText* FM_DataVect_AtAsText(const FMDataVect* v, uint32_t position, fmx_err* e);
FMAPI const FMFixPt* FM_DataVect_AtAsNumber(const FMDataVect* v, uint32_t position, fmx_err* e);

/* ---- ExprEnv ---- */
FMAPI fmx_errcode FM_ExprEnv_RegisterExternalFunction(const FMQuadChar* pluginId,
                                                      int16_t functionId, const FMText* name,
                                                      const FMText* prototype, int16_t minArgs,
                                                      int16_t maxArgs, uint32_t flags,
                                                      fmx_ExtPluginType callback, fmx_err* e);
FMAPI fmx_errcode FM_ExprEnv_UnRegisterExternalFunction(const FMQuadChar* pluginId,
                                                        int16_t functionId, fmx_err* e);
FMAPI fmx_errcode FM_ExprEnv_Evaluate(const FMExprEnv* env, const FMText* expression,
                                      FMData* result, fmx_err* e);

/* Optional exports: a host may lack them, so the plug-in looks them up by name
 * at run time and never links to them.  These typedefs are their shapes. */
typedef fmx_errcode (*FM_ExprEnv_RegisterExternalFunctionEx_t)(
    const FMQuadChar* pluginId, int16_t functionId, const FMText* name, const FMText* prototype,
    const FMText* description, int16_t minArgs, int16_t maxArgs, uint32_t flags,
    fmx_ExtPluginType callback, fmx_err* e);
typedef fmx_errcode (*FM_ExprEnv_RegisterScriptStep_t)(const FMQuadChar* pluginId, int16_t stepId,
                                                       const FMText* name, const FMText* definition,
                                                       const FMText* description, uint32_t flags,
                                                       fmx_ExtPluginType callback, fmx_err* e);
typedef fmx_errcode (*FM_ExprEnv_UnRegisterScriptStep_t)(const FMQuadChar* pluginId, int16_t stepId,
                                                         fmx_err* e);
typedef uint64_t (*FM_ExprEnv_SessionID_t)(const FMExprEnv* env, fmx_err* e);

/* ---- The call record of FMExternCallProc (64-bit layout) ---- */
typedef struct FMX_ExternCallStruct {
    int16_t extnVersion;   /* 0  */
    uint8_t reserved1[11]; /* 2  */
    uint8_t whichCall;     /* 13 */
    uint8_t reserved2;     /* 14 */
    uint8_t parm1;         /* 15 */
    uint64_t parm2;        /* 16 */
    uint64_t parm3;        /* 24 */
    void* instanceID;      /* 32 */
    int64_t result;        /* 40 */
    uint8_t reserved3[16]; /* 48 */
} FMX_ExternCallStruct;

enum {
    kFMXT_Init = 0,
    kFMXT_Idle = 1,
    kFMXT_Shutdown = 4,
    kFMXT_DoAppPreferences = 5,
    kFMXT_GetString = 7,
    kFMXT_SessionShutdown = 8,
    kFMXT_FileShutdown = 9
};

typedef void (*FMExternCallProcPtr)(FMX_ExternCallStruct* record);

#ifdef __cplusplus
}
static_assert(offsetof(FMX_ExternCallStruct, extnVersion) == 0);
static_assert(offsetof(FMX_ExternCallStruct, whichCall) == 13);
static_assert(offsetof(FMX_ExternCallStruct, parm1) == 15);
static_assert(offsetof(FMX_ExternCallStruct, parm2) == 16);
static_assert(offsetof(FMX_ExternCallStruct, parm3) == 24);
static_assert(offsetof(FMX_ExternCallStruct, instanceID) == 32);
static_assert(offsetof(FMX_ExternCallStruct, result) == 40);
#endif

#endif

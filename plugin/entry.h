// The entry point and the handling of each lifecycle message: the start-up
// and shutdown sequences, with every step other parts contribute to them.
#pragma once

#include <cstdint>

#include "host/fm_api.h"

#if defined(_WIN32)
#define QUARN_EXPORT __declspec(dllexport)
#else
#define QUARN_EXPORT __attribute__((visibility("default")))
#endif

// The one export of the plug-in.
extern "C" QUARN_EXPORT void FMExternCallProc(FMX_ExternCallStruct* record);

namespace plugin {

// `appTypeByte`: parameter 1 of init, the host application type.
int64_t OnInit(int16_t extVersion, uint8_t appTypeByte, const char16_t* hostVersionText);
// `unsafeCalls`: the host sent the message from a thread other than its main
// thread.
void OnIdle(uint8_t level, bool unsafeCalls);
void OnShutdown();
// The host ended a session: what the plug-in kept for it goes.
void OnSessionShutdown(uint64_t sessionId);
// Writes the answer for a string ID into a UTF-16 buffer of `size` units,
// always terminated, cut to size - 1 units.
void OnGetString(uint8_t stringId, char16_t* buffer, uint32_t size);

}  // namespace plugin

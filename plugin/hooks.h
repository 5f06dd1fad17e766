// The start-up and shutdown steps that other parts of the plug-in contribute
// to the lifecycle sequences, each called at its place in init or shutdown.
#pragma once

#include <cstdint>

#include "host/text.h"

namespace plugin {

// Compares the host's version with what the plug-in supports; may leave a
// warning pending in the plug-in state.
void RunCompatibilityCheck(const char16_t* hostVersionText);
// Server hosts: the start-up entries of the log.
void LogStartupBanner();
// Server hosts: one log entry labelled with the plug-in's name.
void LogEntry(host::TextView text);
// Servers of types 3, 4 and 7: the shutdown entries of the log.
void LogShutdownSummary(int32_t lastResult, int32_t remainingCount);
// Clears the per-run function state (sum text's collected lengths).
void ResetFunctionState();
// Forgets the per-session function state (sum text) of an ended host session.
void DropSessionState(uint64_t sessionId);

}  // namespace plugin

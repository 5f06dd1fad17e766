#include "plugin/hooks.h"

namespace plugin {

void RunCompatibilityCheck(const char16_t*) {}
void LogStartupBanner() {}
void LogEntry(host::TextView) {}
void LogShutdownSummary(int32_t, int32_t) {}
void ResetFunctionState() {}

}  // namespace plugin

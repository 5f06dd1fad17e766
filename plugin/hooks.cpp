#include "plugin/hooks.h"

#include "functions/sumtext/sum_text.h"
#include "functions/sumtext/sum_text_state.h"
#include "log/log.h"
#include "plugin/compatibility.h"
#include "plugin/state.h"

namespace plugin {

void RunCompatibilityCheck(const char16_t* hostVersionText) {
    PluginState& state = State();
    CheckHostCompatibility(kPluginName, kPluginVersion, state.appType, hostVersionText,
                           kHostLimitOld, kHostLimitNew, state.pendingWarning);
}

void LogStartupBanner() {
    const PluginState& state = State();
    logging::LogStartupBanner(static_cast<uint32_t>(state.hostExtVersion.load()), kPluginName,
                              kPluginVersion, state.appType, kBuildNumber);
}

void LogEntry(host::TextView text) {
    // The log rewrites a message's line ends in place: it gets its own copy.
    host::Text message;
    message.setText(text);
    logging::WriteLogEntry(logging::LogKindForAppType(State().appType), kPluginName, message);
}

void LogShutdownSummary(int32_t lastResult, int32_t remainingCount) {
    logging::LogShutdownSummary(logging::LogKindForAppType(State().appType), kPluginName,
                                lastResult, remainingCount);
}

// The XML scanner's character classes are a constant table: nothing to build.
void ResetFunctionState() {
    sumtext::ResetCollectedLengths();
}

void DropSessionState(uint64_t sessionId) {
    sumtext::DropSession(sessionId);
}

}  // namespace plugin

#include "plugin/version_auto_update.h"

#include "text/results.h"

namespace plugin {

fmx_errcode HandleVersionAutoUpdate(const Call& call) {
    host::Text version;
    version.assign("07000000", kFmxEncMacRoman);
    text::SetTextResultOwnLocale(call.result, version);
    return 0;
}

}  // namespace plugin

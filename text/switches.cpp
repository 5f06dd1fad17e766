#include "text/switches.h"

namespace text {

bool HasSwitch(host::TextView switches, const char* name) {
    host::Text needle;
    needle.assign(name, kFmxEncAsciiAlt);
    return switches.findIgnoringCase(needle, 0) != host::kNpos;
}

}  // namespace text

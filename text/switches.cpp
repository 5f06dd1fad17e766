#include "text/switches.h"

namespace text {

bool HasSwitch(host::TextView switches, const char* name) {
    host::Text needle;
    needle.Assign(name, kFmxEncAsciiAlt);
    return switches.FindIgnoringCase(needle, 0) != host::kNpos;
}

}  // namespace text

#include "text/params.h"

namespace text {

int32_t ReadParamAsInt(const host::DataVect& params, uint32_t& index) {
    int32_t value = 0;
    if (index < params.size()) {
        host::FixPt number(0, 16);
        number.Assign(params.AtAsNumber(index));
        value = number.AsLong();
    }
    ++index;
    return value;
}

void ReadSwitches(const host::DataVect& params, host::Text& switches) {
    switches.Append(params.AtAsText(0));
}

uint32_t ReadOptionalSwitches(const host::DataVect& params, host::Text& switches) {
    if (params.size() >= 2) {
        ReadSwitches(params, switches);
        return 1;
    }
    return 0;
}

}  // namespace text

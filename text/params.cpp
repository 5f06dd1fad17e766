#include "text/params.h"

namespace text {

void ReadParamAsText(const host::DataVect& params, host::Text& out, uint32_t& index) {
    if (index < params.size()) {
        const host::TextView p = params.atAsText(index);
        out.setText(p, 0, p.size());
    } else {
        out.erase(0, host::kNpos);
    }
    ++index;
}

int32_t ReadParamAsInt(const host::DataVect& params, uint32_t& index) {
    int32_t value = 0;
    if (index < params.size()) {
        host::FixPt number(0, 16);
        number.assign(params.atAsNumber(index));
        value = number.asLong();
    }
    ++index;
    return value;
}

void ReadSwitches(const host::DataVect& params, host::Text& switches) {
    switches.append(params.atAsText(0));
}

uint32_t ReadOptionalSwitches(const host::DataVect& params, host::Text& switches) {
    if (params.size() >= 2) {
        ReadSwitches(params, switches);
        return 1;
    }
    return 0;
}

}  // namespace text

// FM_DataVect_*: a call's parameters.  A position past the last parameter is
// a failure (code 2) and gives null.
#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

namespace {

const FMData& item(const FMDataVect* v, uint32_t position) {
    const auto& items = need(v).items;
    if (position >= items.size() || !items[position]) {
        throw emu::detail::HostFailure();
    }
    return *items[position];
}

}  // namespace

uint32_t FM_DataVect_Size(const FMDataVect* v, fmx_err* e) {
    return call<uint32_t>(Op::FM_DataVect_Size, e,
                          [&] { return static_cast<uint32_t>(need(v).items.size()); });
}

const FMData* FM_DataVect_At(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMData*>(Op::FM_DataVect_At, e, [&] { return &item(v, position); });
}

const FMText* FM_DataVect_AtAsText(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMText*>(Op::FM_DataVect_AtAsText, e,
                               [&] { return &item(v, position).text; });
}

const FMFixPt* FM_DataVect_AtAsNumber(const FMDataVect* v, uint32_t position, fmx_err* e) {
    return call<const FMFixPt*>(Op::FM_DataVect_AtAsNumber, e,
                                [&] { return &emu::numberForm(item(v, position)); });
}

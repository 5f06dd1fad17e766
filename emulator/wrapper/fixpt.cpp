// FM_FixPt_*: the host's fixed-point number.
#include <algorithm>
#include <climits>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/internal.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

FMFixPt* FM_FixPt_Constructor1(int32_t value, int32_t precision, fmx_err* e) {
    FMFixPt initial = emu::fixFromInt(value);
    initial.precision = precision;
    return emu::detail::construct<FMFixPt>(Op::FM_FixPt_Constructor1, e, initial);
}

void FM_FixPt_Delete(FMFixPt* f, fmx_err* e) {
    emu::detail::destroy(Op::FM_FixPt_Delete, e, f);
}

void FM_FixPt_AssignInt(FMFixPt* f, int32_t value, fmx_err* e) {
    call<void>(Op::FM_FixPt_AssignInt, e, [&] { need(f).raw = emu::fixFromInt(value).raw; });
}

// Takes the value; the target keeps its own precision.
void FM_FixPt_AssignFixPt(FMFixPt* f, const FMFixPt* value, fmx_err* e) {
    call<void>(Op::FM_FixPt_AssignFixPt, e, [&] { need(f).raw = need(value).raw; });
}

void FM_FixPt_Multiply(FMFixPt* f, const FMFixPt* factor, fmx_err* e) {
    call<void>(Op::FM_FixPt_Multiply, e,
               [&] { need(f).raw = emu::detail::fixMultiplyRaw(f->raw, need(factor).raw); });
}

void FM_FixPt_Increment(FMFixPt* f, int32_t n, fmx_err* e) {
    call<void>(Op::FM_FixPt_Increment, e, [&] {
        need(f).raw = emu::detail::fixSaturate(f->raw, emu::fixFromInt(n).raw, true);
    });
}

int32_t FM_FixPt_AsLong(const FMFixPt* f, fmx_err* e) {
    return call<int32_t>(Op::FM_FixPt_AsLong, e, [&] {
        return static_cast<int32_t>(
            std::clamp<int64_t>(emu::fixTruncate(need(f)), INT32_MIN, INT32_MAX));
    });
}

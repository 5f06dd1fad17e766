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

// Writes the product into the separate result, a whole number object (it
// keeps its own precision); the operands stay as they are, and the result may
// be one of them.
void FM_FixPt_Multiply(const FMFixPt* f, const FMFixPt* factor, FMFixPt* result, fmx_err* e) {
    call<void>(Op::FM_FixPt_Multiply, e, [&] {
        FMFixPt& target = need(result);
        FMFixPt product;
        product.raw = emu::detail::fixMultiplyRaw(need(f).raw, need(factor).raw);
        product.precision = target.precision;
        target = product;
    });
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

// FM_QuadChar_*: a four-character code held as one 32-bit number.
#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

FMQuadChar* FM_QuadChar_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMQuadChar>(Op::FM_QuadChar_Constructor1, e);
}

void FM_QuadChar_Delete(FMQuadChar* q, fmx_err* e) {
    emu::detail::destroy(Op::FM_QuadChar_Delete, e, q);
}

void FM_QuadChar_SetMacType(FMQuadChar* q, uint32_t type, fmx_err* e) {
    call<void>(Op::FM_QuadChar_SetMacType, e, [&] { need(q).macType = type; });
}

uint32_t FM_QuadChar_GetMacType(const FMQuadChar* q, fmx_err* e) {
    return call<uint32_t>(Op::FM_QuadChar_GetMacType, e, [&] { return need(q).macType; });
}

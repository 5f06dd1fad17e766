// FM_QuadChar_*: a four-character code held as one 32-bit number, the first
// character in the high byte (so comparing the numbers compares the codes
// character by character).  Character i (0..3) is the byte for i; any other
// index fails.
#include "emulator/wrapper/entry.h"

using emu::detail::call;
using emu::detail::Need;
using emu::detail::Op;

namespace {

uint8_t CharAt(const FMQuadChar& q, int i) {
    if (i < 0 || i > 3) {
        throw emu::detail::HostFailure();
    }
    return static_cast<uint8_t>(q.macType >> (8 * (3 - i)));
}

template <class Comparator>
bool Compare(Op op, const FMQuadChar* a, const FMQuadChar* b, fmx_err* e, Comparator cmp) {
    return call<bool>(op, e, [&] { return cmp(Need(a).macType, Need(b).macType); });
}

}  // namespace

FMQuadChar* FM_QuadChar_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMQuadChar>(Op::FM_QuadChar_Constructor1, e);
}

FMQuadChar* FM_QuadChar_Constructor2(char c0, char c1, char c2, char c3, fmx_err* e) {
    const auto byte = [](char c) { return static_cast<uint32_t>(static_cast<uint8_t>(c)); };
    return emu::detail::construct<FMQuadChar>(
        Op::FM_QuadChar_Constructor2, e,
        FMQuadChar{byte(c0) << 24 | byte(c1) << 16 | byte(c2) << 8 | byte(c3)});
}

FMQuadChar* FM_QuadChar_Constructor3(const FMQuadChar* value, fmx_err* e) {
    return emu::detail::constructWith<FMQuadChar>(Op::FM_QuadChar_Constructor3, e,
                                                  [&] { return Need(value); });
}

const FMQuadChar* FM_QuadChar_operatorAS(FMQuadChar* q, const FMQuadChar* value, fmx_err* e) {
    return call<const FMQuadChar*>(Op::FM_QuadChar_operatorAS, e, [&] {
        Need(q).macType = Need(value).macType;
        return q;
    });
}

uint8_t FM_QuadChar_operatorAR(FMQuadChar* q, int i, fmx_err* e) {
    return call<uint8_t>(Op::FM_QuadChar_operatorAR, e, [&] { return CharAt(Need(q), i); });
}

uint8_t FM_QuadChar_operatorCAR(const FMQuadChar* q, int i, fmx_err* e) {
    return call<uint8_t>(Op::FM_QuadChar_operatorCAR, e, [&] { return CharAt(Need(q), i); });
}

bool FM_QuadChar_operatorEQ(const FMQuadChar* q, const FMQuadChar* v, fmx_err* e) {
    return Compare(Op::FM_QuadChar_operatorEQ, q, v, e,
                   [](uint32_t a, uint32_t b) { return a == b; });
}
bool FM_QuadChar_operatorNE(const FMQuadChar* q, const FMQuadChar* v, fmx_err* e) {
    return Compare(Op::FM_QuadChar_operatorNE, q, v, e,
                   [](uint32_t a, uint32_t b) { return a != b; });
}
bool FM_QuadChar_operatorLT(const FMQuadChar* q, const FMQuadChar* v, fmx_err* e) {
    return Compare(Op::FM_QuadChar_operatorLT, q, v, e,
                   [](uint32_t a, uint32_t b) { return a < b; });
}
bool FM_QuadChar_operatorLE(const FMQuadChar* q, const FMQuadChar* v, fmx_err* e) {
    return Compare(Op::FM_QuadChar_operatorLE, q, v, e,
                   [](uint32_t a, uint32_t b) { return a <= b; });
}
bool FM_QuadChar_operatorGT(const FMQuadChar* q, const FMQuadChar* v, fmx_err* e) {
    return Compare(Op::FM_QuadChar_operatorGT, q, v, e,
                   [](uint32_t a, uint32_t b) { return a > b; });
}
bool FM_QuadChar_operatorGE(const FMQuadChar* q, const FMQuadChar* v, fmx_err* e) {
    return Compare(Op::FM_QuadChar_operatorGE, q, v, e,
                   [](uint32_t a, uint32_t b) { return a >= b; });
}

uint32_t FM_QuadChar_GetMacType(const FMQuadChar* q, fmx_err* e) {
    return call<uint32_t>(Op::FM_QuadChar_GetMacType, e, [&] { return Need(q).macType; });
}

void FM_QuadChar_SetMacType(FMQuadChar* q, uint32_t type, fmx_err* e) {
    call<void>(Op::FM_QuadChar_SetMacType, e, [&] { Need(q).macType = type; });
}

void FM_QuadChar_Delete(FMQuadChar* q, fmx_err* e) {
    emu::detail::Destroy(Op::FM_QuadChar_Delete, e, q);
}

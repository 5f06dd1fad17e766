// FM_Text_*: the host's text, a string of UTF-16 code units.  Positions and
// sizes count units; a size of FMX_NPOS (or any size past the end) reaches
// the end; a position past the end is clamped to the end, so a range that
// starts there is empty.  Sources are copied before the target changes, so a
// text may be its own source.
#include <algorithm>
#include <cstring>
#include <string>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/internal.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

namespace {

// The range [position, position + size) of `units`, clamped to its end.
std::u16string_view range(const std::u16string& units, uint32_t position, uint32_t size) {
    const size_t start = std::min<size_t>(position, units.size());
    return std::u16string_view(units).substr(start, size);
}

std::u16string_view zeroTerminated(const fmx_unichar* s) {
    if (s == nullptr) {
        throw emu::detail::HostFailure();
    }
    size_t n = 0;
    while (s[n] != 0) {
        ++n;
    }
    return {reinterpret_cast<const char16_t*>(s), n};
}

}  // namespace

FMText* FM_Text_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMText>(Op::FM_Text_Constructor1, e);
}

void FM_Text_Delete(FMText* t, fmx_err* e) {
    emu::detail::destroy(Op::FM_Text_Delete, e, t);
}

void FM_Text_Assign(FMText* t, const char* s, int32_t encoding, fmx_err* e) {
    call<void>(Op::FM_Text_Assign, e,
               [&] { need(t).units = emu::decodeBytes(std::string_view(&need(s)), encoding); });
}

void FM_Text_AssignWithLength(FMText* t, const char* s, uint32_t length, int32_t encoding,
                              fmx_err* e) {
    call<void>(Op::FM_Text_AssignWithLength, e, [&] {
        if (s == nullptr && length != 0) {
            throw emu::detail::HostFailure();
        }
        need(t).units = emu::decodeBytes(std::string_view(s, s ? length : 0), encoding);
    });
}

void FM_Text_AssignUnicode(FMText* t, const fmx_unichar* s, fmx_err* e) {
    call<void>(Op::FM_Text_AssignUnicode, e,
               [&] { need(t).units = std::u16string(zeroTerminated(s)); });
}

void FM_Text_AssignUnicodeWithLength(FMText* t, const fmx_unichar* s, uint32_t length, fmx_err* e) {
    call<void>(Op::FM_Text_AssignUnicodeWithLength, e, [&] {
        if (s == nullptr && length != 0) {
            throw emu::detail::HostFailure();
        }
        need(t).units.assign(reinterpret_cast<const char16_t*>(s), s ? length : 0);
    });
}

void FM_Text_SetText(FMText* t, const FMText* source, uint32_t position, uint32_t size,
                     fmx_err* e) {
    call<void>(Op::FM_Text_SetText, e, [&] {
        auto& units = need(t).units;
        const std::u16string_view piece = range(need(source).units, position, size);
        if (&need(source) == t) {
            units = std::u16string(piece);
            return;
        }
        if (piece.size() > units.capacity()) {
            units.clear();  // nothing to carry over into the new room
            emu::detail::reserveText(units, piece.size());
        }
        units.assign(piece);
    });
}

// The piece is appended in place, without an intermediate copy; the text's
// room doubles when it runs out, so a million appends cost a few
// reallocations.
void FM_Text_AppendText(FMText* t, const FMText* source, uint32_t position, uint32_t size,
                        fmx_err* e) {
    call<void>(Op::FM_Text_AppendText, e, [&] {
        auto& units = need(t).units;
        const auto& from = need(source).units;
        const size_t start = std::min<size_t>(position, from.size());
        const size_t count = std::min<size_t>(size, from.size() - start);
        if (units.size() + count > units.capacity()) {
            emu::detail::reserveText(units, std::max(units.size() + count, 2 * units.capacity()));
        }
        units.append(from, start, count);  // well defined when `from` is `units` itself
    });
}

void FM_Text_InsertText(FMText* t, const FMText* source, uint32_t position, fmx_err* e) {
    call<void>(Op::FM_Text_InsertText, e, [&] {
        const std::u16string piece = need(source).units;
        auto& units = need(t).units;
        units.insert(std::min<size_t>(position, units.size()), piece);
    });
}

void FM_Text_DeleteText(FMText* t, uint32_t position, uint32_t size, fmx_err* e) {
    call<void>(Op::FM_Text_DeleteText, e, [&] {
        auto& units = need(t).units;
        if (position < units.size()) {
            units.erase(position, size);
        }
    });
}

uint32_t FM_Text_GetSize(const FMText* t, fmx_err* e) {
    return call<uint32_t>(Op::FM_Text_GetSize, e,
                          [&] { return static_cast<uint32_t>(need(t).units.size()); });
}

void FM_Text_GetUnicode(const FMText* t, fmx_unichar* buffer, uint32_t position, uint32_t size,
                        fmx_err* e) {
    call<void>(Op::FM_Text_GetUnicode, e, [&] {
        const std::u16string_view units = range(need(t).units, position, size);
        if (units.empty()) {
            return;
        }
        std::memcpy(&need(buffer), units.data(), units.size() * sizeof(char16_t));
    });
}

void FM_Text_GetBytes(const FMText* t, char* buffer, uint32_t bufferSize, uint32_t position,
                      uint32_t size, int32_t encoding, fmx_err* e) {
    call<void>(Op::FM_Text_GetBytes, e, [&] {
        const std::u16string_view units = range(need(t).units, position, size);
        if (bufferSize == 0) {
            // Nothing to write, but an unknown encoding still fails.
            emu::detail::encodeBytesInto(units, encoding, nullptr, 0);
            return;
        }
        need(buffer);
        // Encoded straight into the buffer, whole characters only.
        const size_t n = emu::detail::encodeBytesInto(units, encoding, buffer, bufferSize - 1);
        buffer[n] = '\0';
    });
}

uint32_t FM_Text_Find(const FMText* t, const FMText* needle, uint32_t position, fmx_err* e) {
    return call<uint32_t>(Op::FM_Text_Find, e, [&]() -> uint32_t {
        const auto& units = need(t).units;
        if (position > units.size()) {
            return FMX_NPOS;
        }
        const size_t at = units.find(need(needle).units, position);
        return at == std::u16string::npos ? FMX_NPOS : static_cast<uint32_t>(at);
    });
}

uint32_t FM_Text_FindIgnoringCase(const FMText* t, const FMText* needle, uint32_t position,
                                  fmx_err* e) {
    return call<uint32_t>(Op::FM_Text_FindIgnoringCase, e, [&] {
        return emu::detail::findIgnoringCase(need(t).units, need(needle).units, position);
    });
}

bool FM_Text_operatorLT(const FMText* a, const FMText* b, fmx_err* e) {
    return call<bool>(Op::FM_Text_operatorLT, e, [&] { return need(a).units < need(b).units; });
}

bool FM_Text_operatorGT(const FMText* a, const FMText* b, fmx_err* e) {
    return call<bool>(Op::FM_Text_operatorGT, e, [&] { return need(a).units > need(b).units; });
}

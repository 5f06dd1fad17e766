// Helpers shared by the library's own sources (not part of the emulator's
// interface).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "emulator/objects.h"

namespace emu::detail {

// Encodes text for FM_Text_GetBytes straight into the caller's buffer:
// UTF-8 (1), Mac Roman (4) or ASCII (0, 2), whole characters while they fit
// in `room` bytes (a UTF-8 sequence is never cut); gives the bytes written.
// Characters without a form in the encoding become '?' (Mac Roman, ASCII);
// lone surrogates become U+FFFD (UTF-8) or '?'.  Throws HostFailure for any
// other encoding code.
size_t encodeBytesInto(std::u16string_view text, int32_t encoding, char* out, size_t room);

// Position of the first match of `needle` in `text` at or after `from` under
// simple case folding, or FMX_NPOS.
uint32_t findIgnoringCase(std::u16string_view text, std::u16string_view needle, uint32_t from);

// Makes room for `units` units in `text` (never less than it has).  Large
// room is asked of the system in large pages (text_room.cpp): a text of tens
// of megabytes faulted in 4 KiB pages costs several times the writing of it.
void reserveText(std::u16string& text, size_t units);
// A hint that the pages of [data, data + bytes) not touched yet be large
// ones; the system may ignore it.  One source per platform.
void adviseLargePages(void* data, size_t bytes) noexcept;

// Saturating fixed-point arithmetic on the raw values (scaled by 10^18).
__int128 fixSaturate(__int128 a, __int128 b, bool add);
__int128 fixMultiplyRaw(__int128 a, __int128 b);

}  // namespace emu::detail

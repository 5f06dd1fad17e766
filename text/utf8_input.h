// UTF-8 from outside the host (the clipboard) onto host texts, through the
// plug-in's own decoder (unicode_text/utf8_decoder.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/text.h"

namespace text {

// Bytes held back at the end of a chunk because they begin a sequence the
// chunk cuts off.  It lives in the decoding call (never in a process-wide
// slot), so concurrent decodings cannot disturb each other.
struct Utf8Carry {
    uint8_t bytes[10] = {};
    uint16_t count = 0;
};

// Decodes UTF-8 from outside the host and appends it to `target`; invalid
// input shows as `marker` (appended as Mac Roman bytes; null for none).  One
// chunk and its flush: the carry lives in the call, so concurrent decodings
// cannot disturb each other.
void DecodeUtf8(std::string_view bytes, host::Text& target, const char* marker);

// The two halves of DecodeUtf8 for input that arrives in pieces: each chunk is
// decoded after the bytes the previous one held back in `carry`, and the
// flush decodes what is still held (a cut-off sequence: one marker).
void DecodeUtf8Chunk(std::string_view bytes, Utf8Carry& carry, host::Text& target,
                     const char* marker);
void FlushUtf8Carry(Utf8Carry& carry, host::Text& target, const char* marker);

}  // namespace text

// UTF-8 both ways, the same on every platform.  Decoding replaces each
// maximal ill-formed subsequence by one U+FFFD (the Unicode standard's
// recommended practice); encoding writes a lone surrogate as U+FFFD.  Both
// are single passes that move runs of ASCII eight bytes (four units) at a
// time, since most text the host is handed is ASCII: a 50 MB file is decoded
// at memory speed.
#include <bit>
#include <cstring>

#include "emulator/emulator.h"
#include "emulator/wrapper/codec.h"
#include "emulator/wrapper/internal.h"
#include "text/utf16.h"
#include "text/utf8_encoder.h"

namespace emu {
namespace {

using detail::kReplacementChar;

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Whether a word of ASCII bytes holds the byte `b`.
constexpr bool holdsByte(uint64_t word, unsigned char b) {
    const uint64_t x = word ^ (kOnes * b);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

static_assert(std::endian::native == std::endian::little, "words hold bytes in memory order");

// Four ASCII bytes (the low half of a word) as four units.
constexpr uint64_t spread(uint64_t half) {
    half = (half | (half << 16)) & 0x0000FFFF0000FFFFULL;
    return (half | (half << 8)) & 0x00FF00FF00FF00FFULL;
}

// Four units below 0x100 (a word) as four bytes (the low half of a word).
constexpr uint64_t narrow(uint64_t units) {
    units = (units | (units >> 8)) & 0x0000FFFF0000FFFFULL;
    return (units | (units >> 16)) & 0xFFFFFFFFULL;
}

// Four units below 0x80 with every LF turned into a CR: a lane is LF when its
// XOR with LF is zero, which is when adding 0x7FFF leaves its top bit clear.
constexpr uint64_t lfToCr(uint64_t units) {
    const uint64_t x = units ^ 0x000A000A000A000AULL;
    const uint64_t lf = ~(x + 0x7FFF7FFF7FFF7FFFULL) & 0x8000800080008000ULL;
    return units + (lf >> 15) * (u'\r' - u'\n');
}

// Writes the eight ASCII bytes of `word` as eight units.
template <bool kLineEnds>
inline void widen(uint64_t word, char16_t* o) {
    uint64_t low = spread(word & 0xFFFFFFFFULL);
    uint64_t high = spread(word >> 32);
    if constexpr (kLineEnds) {
        low = lfToCr(low);
        high = lfToCr(high);
    }
    std::memcpy(o, &low, sizeof low);
    std::memcpy(o + 4, &high, sizeof high);
}

// Decodes the sequence that the byte at `i` (0x80 or above) begins; writes
// one or two units and gives the bytes taken.  `ok` says whether the
// sequence was well formed.
inline size_t decodeSequence(const unsigned char* p, size_t n, size_t i, char16_t*& o, bool& ok) {
    const unsigned char lead = p[i];
    // The sequence's length and the range its second byte must lie in (the
    // well-formed sequences of the Unicode standard, table 3-7).
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    char32_t c = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    size_t taken = 1;
    while (length != 0 && taken < length && i + taken < n) {
        const unsigned char next = p[i + taken];
        if (next < low || next > high) {
            break;
        }
        c = (c << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
        ++taken;
    }
    ok = length != 0 && taken == length;
    if (!ok) {
        *o++ = kReplacementChar;  // the maximal ill-formed subsequence
    } else {
        o += text::utf16::EncodeUnits(c, o);
    }
    return taken;
}

struct Decoded {
    size_t units = 0;
    size_t firstInvalid = kNoInvalidByte;
};

// Decodes into `out`, which has room for bytes.size() units: no input needs
// more (a unit takes at least one byte, a pair four).
template <bool kLineEnds>
Decoded decode(std::string_view bytes, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    Decoded result;
    char16_t* o = out;
    size_t i = 0;
    // One ASCII byte; with kLineEnds a LF, or a CR with the LF after it,
    // becomes one return.
    const auto ascii = [&](unsigned char b) {
        if constexpr (kLineEnds) {
            if (b == '\n' || b == '\r') {
                *o++ = u'\r';
                i += (b == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
                return;
            }
        }
        *o++ = b;
        ++i;
    };
    while (i < n) {
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            if ((word & kHighBits) != 0) {
                break;
            }
            if constexpr (kLineEnds) {
                if (holdsByte(word, '\r')) {
                    const size_t end = i + 8;  // a CR LF may take i one past it
                    while (i < end) {
                        ascii(p[i]);
                    }
                    continue;
                }
            }
            widen<kLineEnds>(word, o);
            o += 8;
            i += 8;
        }
        if (i >= n) {
            break;
        }
        if (p[i] < 0x80) {
            ascii(p[i]);
            continue;
        }
        bool ok = true;
        const size_t at = i;
        i += decodeSequence(p, n, i, o, ok);
        if (!ok && result.firstInvalid == kNoInvalidByte) {
            result.firstInvalid = at;
        }
    }
    result.units = static_cast<size_t>(o - out);
    return result;
}

constexpr bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Where a piece of at most `size` bytes from `start` may end so that decoding
// the pieces one by one gives what decoding the whole does: never inside a
// sequence, never between the CR and the LF of a CR LF.  A byte other than a
// continuation byte always starts afresh; so does one after three
// continuation bytes, since no sequence takes more than three.
size_t pieceEnd(std::string_view bytes, size_t start, size_t size) {
    if (bytes.size() - start <= size) {
        return bytes.size();
    }
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t end = start + size;
    if (isContinuation(at(end)) && !(isContinuation(at(end - 1)) && isContinuation(at(end - 2)) &&
                                     isContinuation(at(end - 3)))) {
        while (isContinuation(at(end))) {
            --end;  // to the lead byte, at most three steps back
        }
    }
    if (at(end - 1) == '\r') {
        --end;
    }
    return end;
}

// The UTF-8 length of the code point that starts at text[i], and its units.
inline size_t sequenceLength(std::u16string_view text, size_t i, size_t& units) {
    const char16_t u = text[i];
    units = 1;
    if (u < 0x80) {
        return 1;
    }
    if (u < 0x800) {
        return 2;
    }
    if (text::utf16::IsPairAt(text, i)) {
        units = 2;
        return 4;
    }
    return 3;  // the rest of the BMP; a lone surrogate becomes U+FFFD
}

}  // namespace

Utf8Text decodeUtf8Text(std::string_view bytes, bool lineEndsToReturns) {
    // Decoded a piece at a time into a buffer that stays in the cache and
    // appended to the text, whose room is taken once (in large pages where
    // the system has them): the text's memory is written once, and pages of
    // the room that are never used are never touched.
    constexpr size_t kPiece = size_t{1} << 14;
    char16_t piece[kPiece];
    Utf8Text out;
    detail::reserveText(out.text, bytes.size());
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = pieceEnd(bytes, start, kPiece);
        const std::string_view in = bytes.substr(start, end - start);
        const Decoded decoded =
            lineEndsToReturns ? decode<true>(in, piece) : decode<false>(in, piece);
        out.text.append(piece, decoded.units);
        if (decoded.firstInvalid != kNoInvalidByte && out.firstInvalid == kNoInvalidByte) {
            out.firstInvalid = start + decoded.firstInvalid;
        }
        start = end;
    }
    return out;
}

Utf8Encoding encodeUtf8Into(std::u16string_view text, char* out, size_t room) {
    const size_t n = text.size();
    size_t i = 0;
    size_t w = 0;
    while (i < n) {
        // Eight ASCII units at a time.
        while (i + 8 <= n && w + 8 <= room) {
            uint64_t low, high;
            std::memcpy(&low, text.data() + i, sizeof low);
            std::memcpy(&high, text.data() + i + 4, sizeof high);
            if (((low | high) & 0xFF80FF80FF80FF80ULL) != 0) {
                break;
            }
            const uint64_t bytes = narrow(low) | (narrow(high) << 32);
            std::memcpy(out + w, &bytes, sizeof bytes);
            i += 8;
            w += 8;
        }
        if (i >= n) {
            break;
        }
        size_t units = 1;
        const size_t length = sequenceLength(text, i, units);
        if (w + length > room) {
            break;
        }
        char32_t c = text[i];
        if (units == 2) {
            c = text::utf16::CombinePair(text[i], text[i + 1]);
        } else if (text::utf16::IsSurrogate(c)) {
            c = kReplacementChar;
        }
        text::EncodeUtf8(c, out + w);  // `length` bytes, checked against the room above
        i += units;
        w += length;
    }
    return {i, w};
}

size_t utf8Length(std::u16string_view text) {
    size_t bytes = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t units = 1;
        bytes += sequenceLength(text, i, units);
        i += units;
    }
    return bytes;
}

std::string encodeUtf8(std::u16string_view text) {
    std::string bytes(utf8Length(text), '\0');
    encodeUtf8Into(text, bytes.data(), bytes.size());
    return bytes;
}

namespace detail {

std::u16string decodeUtf8(std::string_view bytes) {
    return decodeUtf8Text(bytes, false).text;
}

}  // namespace detail
}  // namespace emu

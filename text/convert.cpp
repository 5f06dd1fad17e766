#include "text/convert.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "text/utf16.h"

namespace text {

namespace {

struct MacRomanRow {
    uint8_t byte;
    uint16_t unicode;
};

constexpr MacRomanRow kMacRomanRows[] = {
#include "text/mac_roman_table.inc"
};
static_assert(std::size(kMacRomanRows) == 128, "one row for each byte 0x80..0xFF");

// The byte of U+03A9, which U+2126 OHM SIGN shares.
constexpr uint32_t kOhmSign = 0x2126;
constexpr uint8_t kOmegaByte = 0xBD;

// The table read from the Unicode side: rows in code point order.
constexpr std::array<MacRomanRow, 128> kByUnicode = [] {
    std::array<MacRomanRow, 128> rows{};
    std::copy(std::begin(kMacRomanRows), std::end(kMacRomanRows), rows.begin());
    std::sort(rows.begin(), rows.end(),
              [](const MacRomanRow& a, const MacRomanRow& b) { return a.unicode < b.unicode; });
    return rows;
}();

// Written for a surrogate that does not form a valid pair, and for a
// character with no Mac Roman form.
constexpr uint32_t kBrokenPairCodePoint = 0x7E;  // "~"
constexpr char kNoFormByte = 0x2A;               // "*"

using utf16::IsHighSurrogate;
using utf16::IsLowSurrogate;

void AppendUnits(std::u16string_view units, host::Text& target) {
    if (units.empty())
        return;
    host::Text piece;
    piece.assignUnicode(units);
    target.append(piece, 0, host::kNpos);
}

// Collects the decoder's characters and hands them to the host in runs: one
// append per run of valid characters and one per marker, never one per
// character.  The marker's bytes are decoded by the host once.
class HostSink {
public:
    // `expected`: the units the input will make at most (one per byte).
    HostSink(host::Text& target, const char* marker, size_t expected)
        : target_(target), marker_(marker) {
        pending_.reserve(expected);
    }
    ~HostSink() = default;

    // The decoder gives valid code points only: never a surrogate.
    void CodePoint(uint32_t cp) { utf16::AppendUnits(cp, pending_); }
    void Marker() {
        if (marker_ == nullptr || *marker_ == '\0')
            return;
        Flush();
        if (!markerText_) {
            markerText_.emplace();
            markerText_->assign(marker_, kFmxEncMacRoman);
        }
        target_.append(*markerText_, 0, host::kNpos);
    }
    void Flush() {
        AppendUnits(pending_, target_);
        pending_.clear();
    }

private:
    host::Text& target_;
    const char* marker_;
    std::u16string pending_;
    std::optional<host::Text> markerText_;
};

}  // namespace

int UnicodeToMacRoman(uint32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<int>(codePoint);
    if (codePoint == kOhmSign)
        return kOmegaByte;
    const auto it =
        std::lower_bound(kByUnicode.begin(), kByUnicode.end(), codePoint,
                         [](const MacRomanRow& row, uint32_t cp) { return row.unicode < cp; });
    if (it != kByUnicode.end() && it->unicode == codePoint)
        return it->byte;
    return -1;
}

void ReadParamAsMacRoman(const host::DataVect& params, char* buffer, size_t capacity,
                         uint32_t& index) {
    if (capacity > 0)
        buffer[0] = '\0';
    if (capacity > 0 && index < params.size()) {
        const host::TextView param = params.atAsText(index);
        const uint32_t size = param.size();
        // Every byte uses up one or two units, so the bytes that fit need at
        // most 2 * capacity units: read them in one host call.
        const uint32_t window =
            capacity >= size / 2 + 1 ? size : static_cast<uint32_t>(2 * capacity);
        const std::u16string units = param.units(0, window);
        size_t written = 0;
        uint32_t j = 0;
        while (j < size && written < capacity - 1) {
            const char16_t u = units[j];
            uint32_t cp;
            if (IsHighSurrogate(u) && j + 1 < size) {
                const char16_t l = units[j + 1];
                cp = IsLowSurrogate(l) ? utf16::CombinePair(u, l) : kBrokenPairCodePoint;
                j += 2;
            } else if (IsLowSurrogate(u)) {
                cp = kBrokenPairCodePoint;
                ++j;
            } else {
                cp = u;  // a high surrogate that ends the text stays itself: no form
                ++j;
            }
            const int byte = UnicodeToMacRoman(cp);
            buffer[written++] = byte < 0 ? kNoFormByte : static_cast<char>(byte);
        }
        buffer[written] = '\0';
    }
    ++index;
}

void TextToBytes(host::TextView text, uint32_t start, uint32_t count, size_t capacity, char* buffer,
                 int32_t encoding) {
    if (capacity == 0)
        return;
    buffer[0] = '\0';
    const uint32_t room =
        capacity - 1 > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(capacity - 1);
    text.bytes(buffer, room, start, count, encoding);
}

void DecodeUtf8Chunk(std::string_view bytes, Utf8Carry& carry, host::Text& target,
                     const char* marker) {
    std::string joined;
    std::string_view input = bytes;
    if (carry.count > 0) {
        joined.assign(reinterpret_cast<const char*>(carry.bytes), carry.count);
        joined.append(bytes);
        input = joined;
    }
    carry.count = 0;
    HostSink sink(target, marker, input.size());
    const size_t cut = utf8::Decode(input, false, sink);
    sink.Flush();
    const size_t held = std::min(input.size() - cut, sizeof carry.bytes);
    std::copy_n(input.data() + cut, held, carry.bytes);
    carry.count = static_cast<uint16_t>(held);
}

void FlushUtf8Carry(Utf8Carry& carry, host::Text& target, const char* marker) {
    const std::string held(reinterpret_cast<const char*>(carry.bytes), carry.count);
    carry.count = 0;
    HostSink sink(target, marker, held.size());
    utf8::Decode(held, true, sink);  // a sequence cut off again is dropped
    sink.Flush();
}

void DecodeUtf8(std::string_view bytes, host::Text& target, const char* marker) {
    Utf8Carry carry;
    DecodeUtf8Chunk(bytes, carry, target, marker);
    FlushUtf8Carry(carry, target, marker);
}

void AppendCodePoints(const char16_t* units, size_t count, host::Text& target) {
    // Each unit is a code point of its own: a low surrogate becomes U+FFFD,
    // a high one stays as it is.  All of them go to the host in one append.
    std::u16string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back(IsLowSurrogate(units[i]) ? char16_t{utf16::kReplacementChar} : units[i]);
    AppendUnits(out, target);
}

void SetTextFromBytes(std::string_view bytes, host::Text& target, int32_t encoding) {
    target.erase(0, host::kNpos);
    if (bytes.empty())
        return;
    host::Text piece;
    piece.assign(bytes, encoding);
    target.append(piece, 0, host::kNpos);
}

void AssignUnicodeZ(const char16_t* units, host::Text& target) {
    if (units != nullptr)
        target.assignUnicodeZ(units);
}

}  // namespace text

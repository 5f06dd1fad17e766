// Byte encodings of the host's texts: ASCII, UTF-8 and Mac Roman, both ways.
// UTF-8 goes through ICU's substituting converters; Mac Roman through two
// tables built once from ICU's Mac OS Roman mapping (0xDB is the euro sign).
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <unordered_map>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"
#include "emulator/wrapper/internal.h"

namespace emu {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct MacRomanTables {
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, char> fromUnicode;
};

MacRomanTables buildMacRoman() {
    MacRomanTables tables;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("macintosh", &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("no Mac Roman converter");
    }
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[2] = {kReplacement, 0};
        status = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t n = ucnv_toUChars(converter, out, 2, &in, 1, &status);
        tables.toUnicode[byte] = (U_SUCCESS(status) && n == 1) ? out[0] : kReplacement;
        tables.fromUnicode.emplace(tables.toUnicode[byte], in);
    }
    ucnv_close(converter);
    return tables;
}

const MacRomanTables& macRoman() {
    static const MacRomanTables tables = buildMacRoman();
    return tables;
}

int32_t checkedLength(size_t size) {
    if (size > static_cast<size_t>(INT32_MAX)) {
        throw std::length_error("text too long");
    }
    return static_cast<int32_t>(size);
}

std::u16string decodeUtf8(std::string_view bytes) {
    const int32_t length = checkedLength(bytes.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8WithSub(nullptr, 0, &needed, bytes.data(), length, kReplacement, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 decoding failed");
    }
    std::u16string text(static_cast<size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text.data(), needed, &needed, bytes.data(), length, kReplacement, nullptr,
                         &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 decoding failed");
    }
    return text;
}

// Calls `put` with each code point of the text; a lone surrogate is passed
// as itself.
template <class F>
void forEachCodePoint(std::u16string_view text, F&& put) {
    size_t i = 0;
    while (i < text.size()) {
        const char16_t u = text[i];
        if (U16_IS_LEAD(u) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            put(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(u, text[i + 1])));
            i += 2;
        } else {
            put(static_cast<char32_t>(u));
            ++i;
        }
    }
}

}  // namespace

std::u16string decodeBytes(std::string_view bytes, int32_t encoding) {
    std::u16string text;
    switch (encoding) {
        case kFmxEncAscii:
        case kFmxEncAsciiAlt:
            text.reserve(bytes.size());
            for (char b : bytes) {
                const auto byte = static_cast<unsigned char>(b);
                text.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : kReplacement);
            }
            return text;
        case kFmxEncUtf8:
            return decodeUtf8(bytes);
        case kFmxEncMacRoman: {
            const auto& table = macRoman().toUnicode;
            text.reserve(bytes.size());
            for (char b : bytes) {
                text.push_back(table[static_cast<unsigned char>(b)]);
            }
            return text;
        }
        default:
            throw std::invalid_argument("unknown text encoding");
    }
}

std::string encodeUtf8(std::u16string_view text) {
    const int32_t length = checkedLength(text.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8WithSub(nullptr, 0, &needed, text.data(), length, kReplacement, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 encoding failed");
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), needed, &needed, text.data(), length, kReplacement, nullptr,
                       &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("UTF-8 encoding failed");
    }
    return bytes;
}

namespace detail {

std::string encodeBytes(std::u16string_view text, int32_t encoding) {
    std::string bytes;
    switch (encoding) {
        case kFmxEncUtf8:
            return encodeUtf8(text);
        case kFmxEncAscii:
        case kFmxEncAsciiAlt:
            bytes.reserve(text.size());
            forEachCodePoint(
                text, [&](char32_t c) { bytes.push_back(c < 0x80 ? static_cast<char>(c) : '?'); });
            return bytes;
        case kFmxEncMacRoman: {
            const auto& table = macRoman().fromUnicode;
            bytes.reserve(text.size());
            forEachCodePoint(text, [&](char32_t c) {
                const auto found = (c <= 0xFFFF && !U16_IS_SURROGATE(c))
                                       ? table.find(static_cast<char16_t>(c))
                                       : table.end();
                bytes.push_back(found != table.end() ? found->second : '?');
            });
            return bytes;
        }
        default:
            throw HostFailure();
    }
}

}  // namespace detail
}  // namespace emu

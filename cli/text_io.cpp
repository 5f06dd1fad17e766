#include "cli/text_io.h"

#include "emulator/emulator.h"

namespace quarn {

std::u16string fromUtf8(std::string_view bytes) {
    return emu::decodeBytes(bytes, emu::kEncodingUtf8);
}

std::string toUtf8(std::u16string_view units) {
    return emu::encodeUtf8(units);
}

std::u16string withReturns(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;  // the LF that follows becomes the return
        }
        out.push_back(text[i] == u'\n' ? u'\r' : text[i]);
    }
    return out;
}

std::string jsonString(std::u16string_view units) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char16_t c : units) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(c >> shift) & 0xF];
            }
        }
    }
    out += '"';
    return out;
}

}  // namespace quarn

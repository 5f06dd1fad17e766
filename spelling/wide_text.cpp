#include "spelling/wide_text.h"

#include <algorithm>

#include "text/textops.h"

namespace spelling {

void CopyToWideBuffer(host::TextView text, char16_t* buffer, uint32_t capacity) {
    const uint32_t n = std::min(text.size(), capacity - 1);
    if (n > 0) {
        const std::u16string units = text.units(0, n);
        std::copy(units.begin(), units.end(), buffer);
    }
    buffer[n] = u'\0';
}

std::u16string_view WideBufferView(const char16_t* buffer) {
    return std::u16string_view(buffer);
}

uint32_t FindCStringOccurrence(host::TextView haystack, const char* needle, int32_t encoding,
                               uint32_t start, uint32_t occurrence, bool caseSensitive) {
    host::Text needleText;
    needleText.assign(needle, encoding);
    return text::FindOccurrence(haystack, needleText, start, occurrence, caseSensitive);
}

void CopyText(host::TextView source, host::Text& destination) {
    destination.clear();
    destination.append(source, 0, host::kNpos);
}

}  // namespace spelling

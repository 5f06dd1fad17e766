#include "text/textops.h"

#include <cinttypes>
#include <cstdio>

namespace text {

void AssignCString(const char* bytes, host::Text& out, int32_t encoding) {
    out.assign(bytes, encoding);
}

void AppendCString(const char* bytes, host::Text& out, int32_t encoding) {
    host::Text piece;
    piece.assign(bytes, encoding);
    out.append(piece, 0, host::kNpos);
}

void AppendWholeText(host::TextView source, host::Text& target) {
    target.append(source, 0, host::kNpos);
}

namespace {
template <class T>
void AppendFormatted(const char* format, T value, host::Text& out) {
    char buf[100];
    std::snprintf(buf, sizeof buf, format, value);
    AppendCString(buf, out, kFmxEncMacRoman);
}
}  // namespace

void AppendInt32(int32_t value, host::Text& out) {
    AppendFormatted("%" PRId32, value, out);
}
void AppendInt64(int64_t value, host::Text& out) {
    AppendFormatted("%" PRId64, value, out);
}
void AppendUInt32(uint32_t value, host::Text& out) {
    AppendFormatted("%" PRIu32, value, out);
}
void AppendUInt64(uint64_t value, host::Text& out) {
    AppendFormatted("%" PRIu64, value, out);
}

char16_t CharAt(host::TextView t, uint32_t pos) {
    return t.unitAt(pos);
}

void AppendChar(char16_t c, host::Text& out) {
    host::Text one;
    one.assignUnicode(std::u16string_view(&c, 1));
    out.append(one, 0, host::kNpos);
}

uint32_t FindOccurrence(host::TextView haystack, host::TextView needle, uint32_t start, uint32_t n,
                        bool caseSensitive) {
    const uint32_t h = haystack.size();
    const uint32_t k = needle.size();
    if (h == 0 || k == 0 || k > h)
        return host::kNpos;
    uint32_t hits = 0;
    for (;;) {
        if (start > h - k)
            return host::kNpos;
        const uint32_t at =
            caseSensitive ? haystack.find(needle, start) : haystack.findIgnoringCase(needle, start);
        if (at == host::kNpos)
            return host::kNpos;
        if (++hits >= n)
            return at;
        start = at + k;
    }
}

void DropLastChars(host::Text& t, uint32_t n) {
    const uint32_t size = t.size();
    if (size == 0)
        return;
    const uint32_t k = n < size ? n : size;  // never reach before the start
    t.erase(size - k, k);
}

void SeedOutputText(host::TextView source, host::Text& output) {
    if (source.empty())
        return;
    output.setText(source, 0, 1);
    output.erase(0, 1);
}

}  // namespace text

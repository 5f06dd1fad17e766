#include "text/text_building.h"

#include <cinttypes>
#include <cstdio>

namespace text {

void AssignCString(const char* bytes, host::Text& out, int32_t encoding) {
    out.Assign(bytes, encoding);
}

void AppendCString(const char* bytes, host::Text& out, int32_t encoding) {
    host::Text piece;
    piece.Assign(bytes, encoding);
    out.Append(piece, 0, host::kNpos);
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
void AppendUInt32(uint32_t value, host::Text& out) {
    AppendFormatted("%" PRIu32, value, out);
}
void AppendUInt64(uint64_t value, host::Text& out) {
    AppendFormatted("%" PRIu64, value, out);
}

void DropLastChars(host::Text& t, uint32_t n) {
    const uint32_t size = t.size();
    if (size == 0)
        return;
    const uint32_t k = n < size ? n : size;  // never reach before the start
    t.Erase(size - k, k);
}

void SeedOutputText(host::TextView source, host::Text& output) {
    if (source.empty())
        return;
    output.SetText(source, 0, 1);
    output.Erase(0, 1);
}

}  // namespace text

/*
 * Carries text reads and edits to the host: Call runs a lambda around each host function and
 * supplies the fmx_err record that the function reports into. Reads go through the h_ of TextView,
 * edits through the handle that Text owns. In a Text both must name the same host object, because
 * a Text passed as a TextView is read through h_ alone.
 */
#include "host/text.h"

namespace host {

namespace {
// Both types hold 16-bit units, so only the pointer type changes and nothing is converted.
const fmx_unichar* U(const char16_t* p) {
    return reinterpret_cast<const fmx_unichar*>(p);
}
fmx_unichar* U(char16_t* p) {
    return reinterpret_cast<fmx_unichar*>(p);
}
}  // namespace

uint32_t TextView::size() const {
    return Call([&](fmx_err* e) { return FM_Text_GetSize(h_, e); });
}

std::u16string TextView::Units() const {
    const uint32_t n = size();
    return n ? Units(0, n) : std::u16string();
}

// n sizes the string before the host is asked, so it must be a real count; kNpos does not work as
// "to the end" here.
std::u16string TextView::Units(uint32_t pos, uint32_t n) const {
    std::u16string out(n, u'\0');
    CopyUnits(pos, n, out.data());
    return out;
}

// With n at 0 the host is not called and out is left untouched.
void TextView::CopyUnits(uint32_t pos, uint32_t n, char16_t* out) const {
    if (n)
        Call([&](fmx_err* e) { FM_Text_GetUnicode(h_, U(out), pos, n, e); });
}

void TextView::Bytes(char* buf, uint32_t bufSize, uint32_t pos, uint32_t n,
                     int32_t encoding) const {
    Call([&](fmx_err* e) { FM_Text_GetBytes(h_, buf, bufSize, pos, n, encoding, e); });
}

uint32_t TextView::Find(TextView needle, uint32_t from) const {
    return Call([&](fmx_err* e) { return FM_Text_Find(h_, needle.h_, from, e); });
}

uint32_t TextView::FindIgnoringCase(TextView needle, uint32_t from) const {
    return Call([&](fmx_err* e) { return FM_Text_FindIgnoringCase(h_, needle.h_, from, e); });
}

bool TextView::LessThan(TextView other) const {
    return Call([&](fmx_err* e) { return FM_Text_operatorLT(h_, other.h_, e); });
}

bool TextView::GreaterThan(TextView other) const {
    return Call([&](fmx_err* e) { return FM_Text_operatorGT(h_, other.h_, e); });
}

Text::Text() : owned_(Call([](fmx_err* e) { return FM_Text_Constructor1(e); })) {
    // The base class is built before owned_ exists, so the read handle can only be set here.
    // Without this line reads would pass a null handle while edits used the real one.
    h_ = owned_.Get();
}

void Text::Assign(const char* bytes, int32_t encoding) {
    Call([&](fmx_err* e) { FM_Text_Assign(Handle(), bytes, encoding, e); });
}

// The length goes along with the bytes, so they need no terminating zero, unlike in the overload
// that takes a bare pointer.
void Text::Assign(std::string_view bytes, int32_t encoding) {
    Call([&](fmx_err* e) {
        FM_Text_AssignWithLength(Handle(), bytes.data(), static_cast<uint32_t>(bytes.size()),
                                 encoding, e);
    });
}

void Text::AssignUnicode(std::u16string_view units) {
    Call([&](fmx_err* e) {
        FM_Text_AssignUnicodeWithLength(Handle(), U(units.data()),
                                        static_cast<uint32_t>(units.size()), e);
    });
}

void Text::AssignUnicodeZ(const char16_t* units) {
    Call([&](fmx_err* e) { FM_Text_AssignUnicode(Handle(), U(units), e); });
}

void Text::SetText(TextView src, uint32_t pos, uint32_t n) {
    Call([&](fmx_err* e) { FM_Text_SetText(Handle(), src.Handle(), pos, n, e); });
}

void Text::Append(TextView src, uint32_t pos, uint32_t n) {
    Call([&](fmx_err* e) { FM_Text_AppendText(Handle(), src.Handle(), pos, n, e); });
}

void Text::Insert(TextView src, uint32_t at) {
    Call([&](fmx_err* e) { FM_Text_InsertText(Handle(), src.Handle(), at, e); });
}

void Text::Erase(uint32_t pos, uint32_t n) {
    Call([&](fmx_err* e) { FM_Text_DeleteText(Handle(), pos, n, e); });
}

}  // namespace host

/*
 * Wraps the host's numbers, date-times, four-character codes and data values, with one host
 * function behind most methods. FixPt, DateTime, QuadChar and Data own what their constructors
 * make, while DataRef, ConstDataRef and DataVect keep a bare handle and delete nothing. Numbers
 * and texts read from a data value or a vector come back as bare pointers or views. The one
 * calculation done here is AssignInt64, which builds a large number out of 32-bit steps.
 */
#include "host/values.h"

#include <cstdint>

namespace host {

FixPt::FixPt(int32_t value, int32_t precision)
    : owned_(Call([&](fmx_err* e) { return FM_FixPt_Constructor1(value, precision, e); })) {}

void FixPt::Assign(int32_t value) {
    Call([&](fmx_err* e) { FM_FixPt_AssignInt(Handle(), value, e); });
}
// 12345678901 splits into top 0, middle 12 and low 345678901. The steps then give 0, 12,
// 12000000000 and, with low added, 12345678901.
void FixPt::AssignInt64(int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX) {
        Assign(static_cast<int32_t>(value));
        return;
    }
    // value = (top * 10^9 + middle) * 10^9 + low, every part of value's sign
    // and below 10^9 in size (top below 10).
    constexpr int64_t kGroup = 1000000000;
    // Division in C++ cuts toward zero and the remainder takes the sign of the value, so
    // -5000000001 gives low -1 and middle -5. No sign has to be removed first, which keeps the
    // smallest 64-bit value within range.
    const auto low = static_cast<int32_t>(value % kGroup);
    const auto middle = static_cast<int32_t>(value / kGroup % kGroup);
    const auto top = static_cast<int32_t>(value / kGroup / kGroup);
    const FixPt group(static_cast<int32_t>(kGroup));
    // Takes the first product, so that a multiplication does not write into the number it is
    // reading.
    FixPt scaled;
    Assign(top);
    Multiply(group, scaled);
    scaled.Increment(middle);
    // Overwrites the top part held in this number, which the first multiplication has already
    // used.
    scaled.Multiply(group, *this);
    Increment(low);
}
void FixPt::Assign(const FMFixPt* value) {
    Call([&](fmx_err* e) { FM_FixPt_AssignFixPt(Handle(), value, e); });
}
void FixPt::Multiply(const FixPt& factor, FixPt& result) const {
    Call([&](fmx_err* e) { FM_FixPt_Multiply(Handle(), factor.Handle(), result.Handle(), e); });
}
void FixPt::Increment(int32_t n) {
    Call([&](fmx_err* e) { FM_FixPt_Increment(Handle(), n, e); });
}
int32_t FixPt::AsLong() const {
    return Call([&](fmx_err* e) { return FM_FixPt_AsLong(Handle(), e); });
}

DateTime::DateTime() : owned_(Call([](fmx_err* e) { return FM_DateTime_Constructor1(e); })) {}

// The seconds come as a host number, so a count beyond 32 bits can be passed after
// FixPt::AssignInt64.
void DateTime::SetSecondsSinceEpoch(const FixPt& seconds) {
    Call([&](fmx_err* e) { FM_DateTime_SetSecondsSinceEpoch(owned_.Get(), seconds.Handle(), e); });
}
int DateTime::Year() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetYear(owned_.Get(), e); });
}
int DateTime::Month() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetMonth(owned_.Get(), e); });
}
int DateTime::Day() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetDay(owned_.Get(), e); });
}
int DateTime::Hour() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetHour(owned_.Get(), e); });
}
int DateTime::Minute() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetMinute(owned_.Get(), e); });
}
int DateTime::Second() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetSec(owned_.Get(), e); });
}

QuadChar::QuadChar() : owned_(Call([](fmx_err* e) { return FM_QuadChar_Constructor1(e); })) {}

void QuadChar::SetMacType(uint32_t type) {
    Call([&](fmx_err* e) { FM_QuadChar_SetMacType(owned_.Get(), type, e); });
}

const FMLocale* DataRef::Locale() const {
    return Call([&](fmx_err* e) { return FM_Data_GetLocale(h_, e); });
}
TextView DataRef::AsText() const {
    return TextView(Call([&](fmx_err* e) { return FM_Data_GetAsText(h_, e); }));
}
// The pointer comes back without an Owned around it, so the caller must not delete it.
// FixPt::Assign copies the value into a number of the caller's own.
const FMFixPt* DataRef::AsNumber() const {
    return Call([&](fmx_err* e) { return FM_Data_GetAsNumber(h_, e); });
}
int32_t DataRef::AsLong() const {
    const FMFixPt* number = AsNumber();
    return Call([&](fmx_err* e) { return FM_FixPt_AsLong(number, e); });
}
// The locale is handed on with the text; Locale() of a parameter or of another data value can
// supply it.
void DataRef::SetText(TextView text, const FMLocale* locale) const {
    Call([&](fmx_err* e) { FM_Data_SetAsText(h_, text.Handle(), locale, kFmxTypeText, e); });
}
void DataRef::SetNumber(const FixPt& number) const {
    Call([&](fmx_err* e) { FM_Data_SetAsNumber(h_, number.Handle(), kFmxTypeNumber, e); });
}
void DataRef::Clear(int32_t type) const {
    Call([&](fmx_err* e) { FM_Data_Clear(h_, type, e); });
}

Data::Data() : DataRef(nullptr), owned_(Call([](fmx_err* e) { return FM_Data_Constructor1(e); })) {
    // The base was built with a null handle because owned_ is made after it. The inherited methods
    // use h_, so it must be set before any of them runs.
    h_ = owned_.Get();
}

const FMLocale* ConstDataRef::Locale() const {
    return Call([&](fmx_err* e) { return FM_Data_GetLocale(h_, e); });
}

uint32_t DataVect::size() const {
    return Call([&](fmx_err* e) { return FM_DataVect_Size(h_, e); });
}
// The index goes to the host as it is, so callers keep it below size().
ConstDataRef DataVect::At(uint32_t i) const {
    return ConstDataRef(Call([&](fmx_err* e) { return FM_DataVect_At(h_, i, e); }));
}
TextView DataVect::AtAsText(uint32_t i) const {
    return TextView(Call([&](fmx_err* e) { return FM_DataVect_AtAsText(h_, i, e); }));
}
const FMFixPt* DataVect::AtAsNumber(uint32_t i) const {
    return Call([&](fmx_err* e) { return FM_DataVect_AtAsNumber(h_, i, e); });
}

}  // namespace host

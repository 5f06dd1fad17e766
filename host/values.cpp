#include "host/values.h"

#include <cstdint>

namespace host {

FixPt::FixPt(int32_t value, int32_t precision)
    : owned_(Call([&](fmx_err* e) { return FM_FixPt_Constructor1(value, precision, e); })) {}

void FixPt::assign(int32_t value) {
    Call([&](fmx_err* e) { FM_FixPt_AssignInt(handle(), value, e); });
}
void FixPt::assignInt64(int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX) {
        assign(static_cast<int32_t>(value));
        return;
    }
    // value = (top * 10^9 + middle) * 10^9 + low, every part of value's sign
    // and below 10^9 in size (top below 10).
    constexpr int64_t kGroup = 1000000000;
    const auto low = static_cast<int32_t>(value % kGroup);
    const auto middle = static_cast<int32_t>(value / kGroup % kGroup);
    const auto top = static_cast<int32_t>(value / kGroup / kGroup);
    const FixPt group(static_cast<int32_t>(kGroup));
    FixPt scaled;
    assign(top);
    multiply(group, scaled);
    scaled.increment(middle);
    scaled.multiply(group, *this);
    increment(low);
}
void FixPt::assign(const FMFixPt* value) {
    Call([&](fmx_err* e) { FM_FixPt_AssignFixPt(handle(), value, e); });
}
void FixPt::multiply(const FixPt& factor, FixPt& result) const {
    Call([&](fmx_err* e) { FM_FixPt_Multiply(handle(), factor.handle(), result.handle(), e); });
}
void FixPt::increment(int32_t n) {
    Call([&](fmx_err* e) { FM_FixPt_Increment(handle(), n, e); });
}
int32_t FixPt::asLong() const {
    return Call([&](fmx_err* e) { return FM_FixPt_AsLong(handle(), e); });
}

DateTime::DateTime() : owned_(Call([](fmx_err* e) { return FM_DateTime_Constructor1(e); })) {}

void DateTime::setSecondsSinceEpoch(const FixPt& seconds) {
    Call([&](fmx_err* e) { FM_DateTime_SetSecondsSinceEpoch(owned_.get(), seconds.handle(), e); });
}
int DateTime::year() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetYear(owned_.get(), e); });
}
int DateTime::month() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetMonth(owned_.get(), e); });
}
int DateTime::day() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetDay(owned_.get(), e); });
}
int DateTime::hour() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetHour(owned_.get(), e); });
}
int DateTime::minute() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetMinute(owned_.get(), e); });
}
int DateTime::second() const {
    return Call([&](fmx_err* e) { return FM_DateTime_GetSec(owned_.get(), e); });
}

QuadChar::QuadChar() : owned_(Call([](fmx_err* e) { return FM_QuadChar_Constructor1(e); })) {}

void QuadChar::setMacType(uint32_t type) {
    Call([&](fmx_err* e) { FM_QuadChar_SetMacType(owned_.get(), type, e); });
}

const FMLocale* DataRef::locale() const {
    return Call([&](fmx_err* e) { return FM_Data_GetLocale(h_, e); });
}
TextView DataRef::asText() const {
    return TextView(Call([&](fmx_err* e) { return FM_Data_GetAsText(h_, e); }));
}
const FMFixPt* DataRef::asNumber() const {
    return Call([&](fmx_err* e) { return FM_Data_GetAsNumber(h_, e); });
}
int32_t DataRef::asLong() const {
    const FMFixPt* number = asNumber();
    return Call([&](fmx_err* e) { return FM_FixPt_AsLong(number, e); });
}
void DataRef::setText(TextView text, const FMLocale* locale) const {
    Call([&](fmx_err* e) { FM_Data_SetAsText(h_, text.handle(), locale, kFmxTypeText, e); });
}
void DataRef::setNumber(const FixPt& number) const {
    Call([&](fmx_err* e) { FM_Data_SetAsNumber(h_, number.handle(), kFmxTypeNumber, e); });
}
void DataRef::clear(int32_t type) const {
    Call([&](fmx_err* e) { FM_Data_Clear(h_, type, e); });
}

Data::Data() : DataRef(nullptr), owned_(Call([](fmx_err* e) { return FM_Data_Constructor1(e); })) {
    h_ = owned_.get();
}

const FMLocale* ConstDataRef::locale() const {
    return Call([&](fmx_err* e) { return FM_Data_GetLocale(h_, e); });
}

uint32_t DataVect::size() const {
    return Call([&](fmx_err* e) { return FM_DataVect_Size(h_, e); });
}
ConstDataRef DataVect::at(uint32_t i) const {
    return ConstDataRef(Call([&](fmx_err* e) { return FM_DataVect_At(h_, i, e); }));
}
TextView DataVect::atAsText(uint32_t i) const {
    return TextView(Call([&](fmx_err* e) { return FM_DataVect_AtAsText(h_, i, e); }));
}
const FMFixPt* DataVect::atAsNumber(uint32_t i) const {
    return Call([&](fmx_err* e) { return FM_DataVect_AtAsNumber(h_, i, e); });
}

}  // namespace host

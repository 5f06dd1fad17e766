// FM_DateTime_*: a moment as whole seconds since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar.  Fractions of a second are dropped (toward
// minus infinity, so the time of day stays in 0..86399).
#include <algorithm>
#include <chrono>
#include <limits>

#include "emulator/emulator.h"
#include "emulator/wrapper/entry.h"

using emu::detail::call;
using emu::detail::need;
using emu::detail::Op;

namespace {

constexpr int64_t kSecondsPerDay = 86400;

struct Fields {
    int64_t year, month, day, hour, minute, second;
};

Fields fieldsOf(const FMDateTime& d) {
    using namespace std::chrono;
    constexpr sys_days kEpoch = sys_days{year{1} / January / 1};
    int64_t days = d.secondsSinceEpoch / kSecondsPerDay;
    int64_t rest = d.secondsSinceEpoch % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    // Keep within the calendar's year range (-32767..32767).
    days = std::clamp<int64_t>(days, -12000000, 12000000);
    const year_month_day ymd{kEpoch + std::chrono::days{days}};
    return {static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()),
            static_cast<unsigned>(ymd.day()),
            rest / 3600,
            rest / 60 % 60,
            rest % 60};
}

// A field as the host's return type gives it (16-bit, or 32-bit for the
// hour), clamped to that type's range.
template <class R, class Pick>
R field(Op op, const FMDateTime* d, fmx_err* e, Pick pick) {
    return call<R>(op, e, [&] {
        return static_cast<R>(std::clamp<int64_t>(
            pick(fieldsOf(need(d))), std::numeric_limits<R>::min(), std::numeric_limits<R>::max()));
    });
}

}  // namespace

FMDateTime* FM_DateTime_Constructor1(fmx_err* e) {
    return emu::detail::construct<FMDateTime>(Op::FM_DateTime_Constructor1, e);
}

void FM_DateTime_Delete(FMDateTime* d, fmx_err* e) {
    emu::detail::destroy(Op::FM_DateTime_Delete, e, d);
}

void FM_DateTime_SetSecondsSinceEpoch(FMDateTime* d, const FMFixPt* seconds, fmx_err* e) {
    call<void>(Op::FM_DateTime_SetSecondsSinceEpoch, e, [&] {
        int64_t whole = emu::fixTruncate(need(seconds));
        if (emu::fixFromInt(whole).raw > seconds->raw) {
            --whole;  // floor for negative fractions
        }
        need(d).secondsSinceEpoch = whole;
    });
}

int16_t FM_DateTime_GetYear(const FMDateTime* d, fmx_err* e) {
    return field<int16_t>(Op::FM_DateTime_GetYear, d, e, [](const Fields& f) { return f.year; });
}
int16_t FM_DateTime_GetMonth(const FMDateTime* d, fmx_err* e) {
    return field<int16_t>(Op::FM_DateTime_GetMonth, d, e, [](const Fields& f) { return f.month; });
}
int16_t FM_DateTime_GetDay(const FMDateTime* d, fmx_err* e) {
    return field<int16_t>(Op::FM_DateTime_GetDay, d, e, [](const Fields& f) { return f.day; });
}
int32_t FM_DateTime_GetHour(const FMDateTime* d, fmx_err* e) {
    return field<int32_t>(Op::FM_DateTime_GetHour, d, e, [](const Fields& f) { return f.hour; });
}
int16_t FM_DateTime_GetMinute(const FMDateTime* d, fmx_err* e) {
    return field<int16_t>(Op::FM_DateTime_GetMinute, d, e,
                          [](const Fields& f) { return f.minute; });
}
int16_t FM_DateTime_GetSec(const FMDateTime* d, fmx_err* e) {
    return field<int16_t>(Op::FM_DateTime_GetSec, d, e, [](const Fields& f) { return f.second; });
}

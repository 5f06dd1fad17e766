// Dates, times and timestamps in calculations: the built-ins Date, Time,
// Timestamp and Get ( CurrentDate / CurrentTime / CurrentTimestamp ).  A
// value of these types keeps its number form (a date: its day counted from 1
// for 0001-01-01; a time: its seconds; a timestamp: its seconds since
// 0001-01-01 00:00:00) and its text form for the locale, so the host hands
// it to a plug-in as text or number like any other value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "emulator/objects.h"

namespace emu::calc {

// The host's data types of these values.
inline constexpr int32_t kDateType = 3;
inline constexpr int32_t kTimeType = 4;
inline constexpr int32_t kTimestampType = 5;

// What Get ( name ) answers; None for a name this host cannot answer.
enum class GetName : int16_t { None, CurrentDate, CurrentTime, CurrentTimestamp };
GetName getNameOf(std::u16string_view name);

// Date ( month ; day ; year ): month and day may run over or under, as in
// FileMaker (month 13 is January of the next year).  Outside the years 1 to
// 4000 the value is invalid.
FMData dateValue(const FMFixPt& month, const FMFixPt& day, const FMFixPt& year,
                 const std::string& locale);
// Time ( hours ; minutes ; seconds ): a duration, which may pass 24 hours;
// fractions of a second are kept to the microsecond.
FMData timeValue(const FMFixPt& hours, const FMFixPt& minutes, const FMFixPt& seconds,
                 const std::string& locale);
// Timestamp ( date ; time ): the date's day and the time (a time past
// midnight moves the day on).  Each argument is taken by its number form.
FMData timestampValue(const FMFixPt& date, const FMFixPt& time, const std::string& locale);
// The moment now in the machine's local time, in whole seconds.
FMData currentValue(GetName name, const std::string& locale);

// A date, time or timestamp value.
bool isMoment(const FMData& value);

}  // namespace emu::calc

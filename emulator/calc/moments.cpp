#include "emulator/calc/moments.h"

#include <algorithm>
#include <ctime>
#include <mutex>

#include "emulator/emulator.h"

namespace emu::calc {
namespace {

constexpr int64_t kFirstYear = 1;
constexpr int64_t kLastYear = 4000;
constexpr int64_t kSecondsPerDay = 86400;
constexpr __int128 kUnitsPerMicro = 1000000000000;  // fixed-point units in a microsecond

// Days from 0001-01-01 (day 0) in the proleptic Gregorian calendar, counted
// through 400-year eras of 146097 days.
int64_t dayOf(int64_t year, int64_t month, int64_t day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 306;  // day 0 of the count above is 0000-03-01
}

struct Civil {
    int64_t year, month, day;
};

Civil civilOf(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month,
            dayOfYear - (153 * mp + 2) / 5 + 1};
}

const int64_t kFirstDay = dayOf(kFirstYear, 1, 1);
const int64_t kLastDay = dayOf(kLastYear, 12, 31);

void appendNumber(std::u16string& out, int64_t n, size_t width) {
    const std::string digits = std::to_string(n);
    out.append(digits.size() < width ? width - digits.size() : 0, u'0');
    out.append(digits.begin(), digits.end());
}

// Month first for the United States and the empty locale, day first
// elsewhere.
void appendDate(std::u16string& out, int64_t days, const std::string& locale) {
    const Civil c = civilOf(days);
    const bool monthFirst = locale.empty() || locale == "en_US";
    const char16_t separator = monthFirst ? u'/' : u'.';
    appendNumber(out, monthFirst ? c.month : c.day, 0);
    out += separator;
    appendNumber(out, monthFirst ? c.day : c.month, monthFirst ? 0 : 2);
    out += separator;
    appendNumber(out, c.year, 4);
}

// On a 24-hour clock that a duration may pass; a fraction without its
// trailing zeros.
void appendTime(std::u16string& out, int64_t micros) {
    if (micros < 0) {
        out += u'-';
        micros = -micros;
    }
    const int64_t seconds = micros / 1000000;
    appendNumber(out, seconds / 3600, 0);
    out += u':';
    appendNumber(out, seconds / 60 % 60, 2);
    out += u':';
    appendNumber(out, seconds % 60, 2);
    if (const int64_t fraction = micros % 1000000; fraction != 0) {
        std::u16string digits;
        appendNumber(digits, fraction, 6);
        digits.erase(digits.find_last_not_of(u'0') + 1);
        out += u'.';
        out += digits;
    }
}

FMData invalid(const std::string& locale) {
    FMData value;
    value.type = kFmxTypeInvalid;
    value.locale.tag = locale;
    return value;
}

FMData moment(int32_t type, std::u16string text, __int128 numberMicros, const std::string& locale) {
    FMData value;
    value.type = type;
    value.text.units = std::move(text);
    value.number.raw = numberMicros * kUnitsPerMicro;
    value.locale.tag = locale;
    return value;
}

FMData dateOf(int64_t days, const std::string& locale) {
    if (days < kFirstDay || days > kLastDay) {
        return invalid(locale);
    }
    std::u16string text;
    appendDate(text, days, locale);
    return moment(kDateType, std::move(text), static_cast<__int128>(days + 1) * 1000000, locale);
}

FMData timeOf(int64_t micros, const std::string& locale) {
    std::u16string text;
    appendTime(text, micros);
    return moment(kTimeType, std::move(text), micros, locale);
}

FMData timestampOf(__int128 micros, const std::string& locale) {
    __int128 days = micros / (kSecondsPerDay * 1000000);
    if (micros < 0 && micros % (kSecondsPerDay * 1000000) != 0) {
        --days;
    }
    if (days < kFirstDay || days > kLastDay) {
        return invalid(locale);
    }
    const auto ofDay = static_cast<int64_t>(micros - days * kSecondsPerDay * 1000000);
    std::u16string text;
    appendDate(text, static_cast<int64_t>(days), locale);
    text += u' ';
    appendTime(text, ofDay);
    return moment(kTimestampType, std::move(text), micros, locale);
}

__int128 microsOf(const FMFixPt& value) {
    return value.raw / kUnitsPerMicro;
}

}  // namespace

GetName getNameOf(std::u16string_view name) {
    const std::u16string folded = foldCase(name);
    if (folded == u"currentdate") {
        return GetName::CurrentDate;
    }
    if (folded == u"currenttime") {
        return GetName::CurrentTime;
    }
    if (folded == u"currenttimestamp") {
        return GetName::CurrentTimestamp;
    }
    return GetName::None;
}

FMData dateValue(const FMFixPt& month, const FMFixPt& day, const FMFixPt& year,
                 const std::string& locale) {
    const int64_t m = fixTruncate(month);
    const int64_t y = fixTruncate(year);
    // Whole years out of the month first, so that month 13 or 0 works.
    const int64_t shifted = m - 1;
    const int64_t yearShift = shifted >= 0 ? shifted / 12 : -((11 - shifted) / 12);
    const int64_t firstOfMonth = dayOf(y + yearShift, shifted - yearShift * 12 + 1, 1);
    return dateOf(firstOfMonth + fixTruncate(day) - 1, locale);
}

FMData timeValue(const FMFixPt& hours, const FMFixPt& minutes, const FMFixPt& seconds,
                 const std::string& locale) {
    const __int128 micros = microsOf(hours) * 3600 + microsOf(minutes) * 60 + microsOf(seconds);
    return timeOf(static_cast<int64_t>(micros), locale);
}

FMData timestampValue(const FMFixPt& date, const FMFixPt& time, const std::string& locale) {
    const __int128 days = fixTruncate(date) - 1;
    return timestampOf(days * kSecondsPerDay * 1000000 + microsOf(time), locale);
}

FMData currentValue(GetName name, const std::string& locale) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    {
        // std::localtime shares one result between threads.
        static std::mutex lock;
        const std::lock_guard guard(lock);
        local = *std::localtime(&now);
    }
    const int64_t days = dayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const int64_t micros =
        (int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59)) * 1000000;
    switch (name) {
        case GetName::CurrentDate:
            return dateOf(days, locale);
        case GetName::CurrentTime:
            return timeOf(micros, locale);
        default:
            return timestampOf(static_cast<__int128>(days) * kSecondsPerDay * 1000000 + micros,
                               locale);
    }
}

bool isMoment(const FMData& value) {
    return value.type == kDateType || value.type == kTimeType || value.type == kTimestampType;
}

}  // namespace emu::calc

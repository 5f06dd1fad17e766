#include "emulator/calc/moments.h"

#include "emulator/emulator.h"
#include "emulator/wrapper/calendar.h"

namespace emu::calc {
namespace {

constexpr __int128 kMicrosPerUnit = 1000000000000;  // fixed-point units per microsecond

FMData momentValue(const FMDateTime& moment, int32_t kind, const std::string& locale) {
    FMData value;
    value.locale.tag = locale;
    if (!detail::inRange(moment.days)) {
        value.type = kTypeInvalid;
        return value;
    }
    detail::setMomentValue(value, moment, kind, kind);
    return value;
}

// The moment a value stands for as a `kind`: a text read as the locale
// writes one, anything else by its number form.
FMDateTime momentOf(const FMData& value, int32_t kind) {
    FMDateTime moment;
    if (value.type == kTypeText) {
        if (detail::parseDateTime(value.text.units, kind, value.locale.tag, moment)) {
            return moment;
        }
        return detail::fromNumber(fixFromText(value.text.units), kind);
    }
    if (isMoment(value)) {
        moment = value.moment;
        if (kind == kTypeDate) {
            moment.seconds = 0;
            moment.micros = 0;
        }
        return moment;
    }
    return detail::fromNumber(numberForm(value), kind);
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
    FMDateTime moment;
    moment.days = detail::dayNumber(fixTruncate(year), fixTruncate(month), fixTruncate(day));
    return momentValue(moment, kTypeDate, locale);
}

FMData timeValue(const FMFixPt& hours, const FMFixPt& minutes, const FMFixPt& seconds,
                 const std::string& locale) {
    const __int128 micros = (hours.raw * 3600 + minutes.raw * 60 + seconds.raw) / kMicrosPerUnit;
    FMDateTime moment;
    moment.seconds = static_cast<int64_t>(micros / 1000000);
    moment.micros = static_cast<int32_t>(micros % 1000000);
    if (moment.micros < 0) {
        moment.micros += 1000000;
        moment.seconds -= 1;
    }
    return momentValue(moment, kTypeTime, locale);
}

FMData timestampValue(const FMData& date, const FMData& time, const std::string& locale) {
    FMDateTime moment = momentOf(time, kTypeTime);
    moment.days = momentOf(date, kTypeDate).days;
    detail::normalise(moment);
    return momentValue(moment, kTypeTimeStamp, locale);
}

FMData currentValue(GetName name, const std::string& locale) {
    FMDateTime moment = detail::now();
    moment.micros = 0;
    switch (name) {
        case GetName::CurrentDate:
            return momentValue(moment, kTypeDate, locale);
        case GetName::CurrentTime:
            return momentValue(moment, kTypeTime, locale);
        default:
            return momentValue(moment, kTypeTimeStamp, locale);
    }
}

bool isMoment(const FMData& value) {
    return value.type == kTypeDate || value.type == kTypeTime || value.type == kTypeTimeStamp;
}

}  // namespace emu::calc

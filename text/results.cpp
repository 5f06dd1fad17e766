#include "text/results.h"

#include <cstdio>

namespace text {

void SetTextResult(const host::DataRef& result, host::TextView text, const FMLocale* locale) {
    result.setText(text, locale);
}

void SetTextResultOwnLocale(const host::DataRef& result, host::TextView text) {
    result.setText(text, result.locale());
}

void SetNumberResult(const host::DataRef& result, const host::FixPt& number) {
    result.setNumber(number);
}

void ErrorText(int32_t code, host::Text& out) {
    if (code == 0) {
        out.assign("0", kFmxEncMacRoman);
        return;
    }
    char prefix[112] = "$$";
    char digits[100];
    std::snprintf(digits, sizeof digits, "%d", code);
    char joined[112 + 100];
    std::snprintf(joined, sizeof joined, "%s%s", prefix, digits);
    out.assign(joined, kFmxEncMacRoman);
}

void SetErrorResult(int32_t code, const host::DataRef& result) {
    host::Text t;
    ErrorText(code, t);
    SetTextResultOwnLocale(result, t);
}

void ErrorText(Error error, host::Text& out) {
    ErrorText(Code(error), out);
}

void SetErrorResult(Error error, const host::DataRef& result) {
    SetErrorResult(Code(error), result);
}

const FMLocale* ParamLocale(const host::DataVect& params, uint32_t i) {
    return params.at(i).locale();
}

}  // namespace text

#include "text/results.h"

#include <cstdio>

namespace text {

void SetTextResult(const host::DataRef& result, host::TextView text, const FMLocale* locale) {
    result.SetText(text, locale);
}

void SetTextResultOwnLocale(const host::DataRef& result, host::TextView text) {
    result.SetText(text, result.Locale());
}

void SetNumberResult(const host::DataRef& result, const host::FixPt& number) {
    result.SetNumber(number);
}

void ErrorText(int32_t code, host::Text& out) {
    if (code == 0) {
        out.Assign("0", kFmxEncMacRoman);
        return;
    }
    char prefix[112] = "$$";
    char digits[100];
    std::snprintf(digits, sizeof digits, "%d", code);
    char joined[112 + 100];
    std::snprintf(joined, sizeof joined, "%s%s", prefix, digits);
    out.Assign(joined, kFmxEncMacRoman);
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
    return params.At(i).Locale();
}

}  // namespace text

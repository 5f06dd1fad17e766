// Writing a call's result: text, number, or an error text "$$<code>".
#pragma once

#include <cstdint>

#include "host/values.h"
#include "text/errors.h"

namespace text {

void SetTextResult(const host::DataRef& result, host::TextView text, const FMLocale* locale);
// The result in the result value's own locale.
void SetTextResultOwnLocale(const host::DataRef& result, host::TextView text);
void SetNumberResult(const host::DataRef& result, const host::FixPt& number);

// "0" for 0, otherwise "$$" and the code in signed decimal.
void ErrorText(int32_t code, host::Text& out);
// The error text as the result, in the result's own locale.
void SetErrorResult(int32_t code, const host::DataRef& result);
// The same for one of the plug-in's own answers.
void ErrorText(Error error, host::Text& out);
void SetErrorResult(Error error, const host::DataRef& result);

// The locale of parameter i.
const FMLocale* ParamLocale(const host::DataVect& params, uint32_t i);

}  // namespace text

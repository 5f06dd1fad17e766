// The line comes back without its return unless "-ReturnAtEnd" is given; even
// then a last line that the text does not end with a return gets none.  A
// line number below 1 or past the last line gives the empty text.
#include "functions/getline/get_line.h"

#include <algorithm>

#include "text/errors.h"
#include "text/lines.h"
#include "text/params.h"
#include "text/results.h"
#include "text/switches.h"
#include "text/text_building.h"

namespace get_line {

namespace {

// Fills `output` with line `whichLine` (at least 1) of `theText`.  The text
// is read once; the line is copied out of the host text as one range so it
// keeps its formatting.
void CutLine(host::TextView theText, int32_t whichLine, bool returnAtEnd, host::Text& output) {
    const std::u16string units = theText.Units();
    const auto end = units.end();
    auto lineStart = units.begin();
    for (int32_t count = 1; count < whichLine; ++count) {
        const auto ret = std::find(lineStart, end, text::kReturn);
        if (ret == end)
            return;  // fewer lines than whichLine
        lineStart = ret + 1;
    }
    const auto lineEnd = std::find(lineStart, end, text::kReturn);
    const auto start = static_cast<uint32_t>(lineStart - units.begin());
    const auto length = static_cast<uint32_t>(lineEnd - lineStart);
    if (length > 0)
        output.SetText(theText, start, length);
    if (lineEnd != end && returnAtEnd)
        text::AppendCString("\r", output, kFmxEncMacRoman);
}

}  // namespace

fmx_errcode HandleGetLine(const functions::FunctionCall& call) {
    const host::DataVect& params = call.params;
    uint32_t index = 1;
    const int32_t whichLine = text::ReadParamAsInt(params, index);
    const host::TextView theText = params.AtAsText(index);

    host::Text output;
    if (whichLine > 0)
        CutLine(theText, whichLine, text::HasSwitch(params.AtAsText(0), "-ReturnAtEnd"), output);
    text::SetTextResult(call.result, output, text::ParamLocale(params, 2));
    return 0;
}

}  // namespace get_line

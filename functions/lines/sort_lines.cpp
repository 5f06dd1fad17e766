#include "functions/lines/sort_lines.h"

#include <vector>

#include "functions/lines/sort_host_compare.h"
#include "functions/lines/sort_line.h"
#include "functions/lines/sort_table_order.h"
#include "text/lines.h"
#include "text/params.h"
#include "text/results.h"
#include "text/switches.h"

namespace lines {

namespace {

enum class SortMode { kRaw, kHost, kTable };

struct SortOptions {
    SortMode mode = SortMode::kTable;
    bool descending = false;
    bool returnAtEnd = false;
};

SortOptions ReadSortOptions(host::TextView switches) {
    SortOptions options;
    options.descending = text::HasSwitch(switches, "-desc");
    if (text::HasSwitch(switches, "-SortUnicodeRaw"))
        options.mode = SortMode::kRaw;
    else if (text::HasSwitch(switches, "-SortUnicodeFMP"))
        options.mode = SortMode::kHost;
    options.returnAtEnd = text::HasSwitch(switches, "-ReturnAtEnd");
    return options;
}

// Sorts with a three-way comparison of the host's, reversed for a
// descending sort.
template <class Compare>
void SortThreeWay(std::vector<SortLine>& lines, bool descending, Compare compare) {
    if (descending)
        MergeSortLines(lines,
                       [&](const SortLine& a, const SortLine& b) { return compare(b, a) < 0; });
    else
        MergeSortLines(lines,
                       [&](const SortLine& a, const SortLine& b) { return compare(a, b) < 0; });
}

// Raw order: each line becomes a host text once, so that a comparison costs
// the host's two text operators at most.
void SortRaw(const text::TerminatedCopy& copy, std::vector<SortLine>& lines, bool descending) {
    std::vector<host::Text> texts(lines.size());
    for (const SortLine& line : lines)
        texts[line.key].setText(copy.source(), line.start, line.length);
    SortThreeWay(lines, descending, [&](const SortLine& a, const SortLine& b) {
        return CompareRaw(texts[a.key], texts[b.key]);
    });
}

// Host order: the host's calculation compares the two lines as literals.
// Different lines it deems equal go by their code units, so the output does
// not depend on the order of the input.
void SortHost(const text::TerminatedCopy& copy, std::vector<SortLine>& lines, bool descending,
              HostTextComparison& host) {
    const std::u16string_view units = copy.units();
    SortThreeWay(lines, descending, [&](const SortLine& a, const SortLine& b) {
        const std::u16string_view ta = units.substr(a.start, a.length);
        const std::u16string_view tb = units.substr(b.start, b.length);
        if (ta == tb)
            return 0;
        const int order = host.Compare(ta, tb);
        return order != 0 ? order : ta.compare(tb) < 0 ? -1 : 1;
    });
}

}  // namespace

fmx_errcode HandleSortLines(const plugin::FunctionCall& call) {
    if (call.params.size() == 0)
        return plugin::kMissingParameters;
    host::Text switches;
    const uint32_t textIndex = text::ReadOptionalSwitches(call.params, switches);
    const host::TextView theText = call.params.atAsText(textIndex);
    text::LineListOutput output(theText);
    const SortOptions options = ReadSortOptions(switches);
    if (theText.empty())
        return 0;

    const text::TerminatedCopy copy(theText);
    std::vector<SortLine> lines = CollectLines(copy.units());
    HostTextComparison host(call.env);
    switch (options.mode) {
        case SortMode::kRaw:
            SortRaw(copy, lines, options.descending);
            break;
        case SortMode::kHost:
            SortHost(copy, lines, options.descending, host);
            break;
        case SortMode::kTable:
            SortByTable(copy.units(), lines, options.descending, host);
            break;
    }
    for (const SortLine& line : lines)
        output.AppendLine(copy, line.span());
    output.Finish(options.returnAtEnd);

    const FMLocale* locale =
        textIndex == 1 ? text::ParamLocale(call.params, 1) : call.result.locale();
    text::SetTextResult(call.result, output.text(), locale);
    return 0;
}

}  // namespace lines

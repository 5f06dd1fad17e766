#include "cli/output.h"

#include <ostream>

#include "cli/text_io.h"

namespace quarn {

OutputMode outputMode(const Options& options) {
    return options.json ? OutputMode::Json : (options.raw ? OutputMode::Raw : OutputMode::Plain);
}

std::string describeSyntaxError(std::u16string_view source, const emu::calc::SyntaxError& error) {
    return "column " + std::to_string(emu::calc::columnOf(source, error.offset)) + ": " +
           error.message;
}

void writeOutcome(std::ostream& out, OutputMode mode, std::u16string_view expr,
                  const emu::calc::Outcome& outcome) {
    std::u16string text = emu::calc::textOf(outcome.value);
    if (mode == OutputMode::Json) {
        const bool number = outcome.value.type == kFmxTypeNumber;
        out << "{\"expr\":" << jsonString(expr) << ",\"error\":" << outcome.error
            << ",\"set\":" << (outcome.set ? "true" : "false") << ",\"type\":\""
            << (number ? "number" : "text") << "\",\"text\":" << jsonString(text)
            << ",\"locale\":" << jsonString(fromUtf8(outcome.value.locale.tag)) << "}\n";
        return;
    }
    if (outcome.error != 0) {
        out << "?\n";
        return;
    }
    if (mode == OutputMode::Plain) {
        for (char16_t& c : text) {
            if (c == u'\r') {
                c = u'\n';
            }
        }
    }
    out << toUtf8(text) << '\n';
}

}  // namespace quarn

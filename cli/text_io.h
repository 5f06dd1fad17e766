// Text between quarn's UTF-8 world (arguments, files, output) and the
// host's UTF-16 texts.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

std::u16string fromUtf8(std::string_view bytes);  // invalid bytes become U+FFFD
std::string toUtf8(std::u16string_view units);    // lone surrogates become U+FFFD
// CR LF and LF become the return (CR), FileMaker's line separator.
std::u16string withReturns(std::u16string_view text);
// A JSON string literal in which every unit outside printable ASCII is
// written \uXXXX (lower-case hex), so lone surrogates and NUL survive.
std::string jsonString(std::u16string_view units);

}  // namespace quarn

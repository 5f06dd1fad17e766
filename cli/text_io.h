// Text between quarn's UTF-8 world (arguments, files, output) and the
// host's UTF-16 texts.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

std::u16string FromUtf8(std::string_view bytes);  // invalid bytes become U+FFFD
// The same for text the user gave (an argument, a line of input): when its
// bytes are not UTF-8, a warning that names it as `what` ("EXPR 2") goes to
// standard error with the byte offset of the first ill-formed sequence.
std::u16string FromGivenUtf8(std::string_view bytes, const std::string& what);
// The warning for text named `what` whose first ill-formed sequence is at
// byte `offset`, ending in a newline.
std::string InvalidUtf8Warning(const std::string& what, size_t offset);
// Control characters (below U+0020, and DEL) written \xHH, so that a
// message with text from the user in it stays one line of visible characters.
std::string EscapeControls(std::string_view text);
std::string ToUtf8(std::u16string_view units);  // lone surrogates become U+FFFD
// CR LF and LF become the return (CR), FileMaker's line separator.
std::u16string WithReturns(std::u16string_view text);
// A JSON string literal in which every unit outside printable ASCII is
// written \uXXXX (lower-case hex), so lone surrogates and NUL survive.
std::string JsonString(std::u16string_view units);

}  // namespace quarn

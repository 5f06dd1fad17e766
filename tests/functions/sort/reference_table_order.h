// A literal reference of the table order for the sort's tests: the two lines
// compared character by character up to their first difference, ranks for
// two characters below 1000, and otherwise the host asked, through its
// calculation, about the two characters at that difference every time.
#pragma once

#include <string>
#include <string_view>

namespace reference {

// The host's calculation answers 1 to `expression` (in the locale of the
// evaluations the plug-in asks for).
bool HostAnswersOne(std::u16string_view expression);

// The host's calculation answers 1 to `Char ( a ) > Char ( b )`.
bool HostGreater(char16_t a, char16_t b);

// -1, 0 or 1.  A first difference with a character at or above 1000 is 1 when
// the host finds the first character greater, -1 when it finds the second
// greater, and by code units when it finds neither greater.
int CompareByTable(std::u16string_view a, std::u16string_view b);

}  // namespace reference

// A literal reference of the line functions for the differential tests: every
// step on host texts, one host call per character, repeated whole-line
// searches through the host's find.  Slow (quadratic) and obviously right.
#pragma once

#include <string>

#include "host/text.h"

namespace reference {

// The texts each function works on, and the outcome it should have.
struct Outcome {
    bool set = false;
    std::u16string text;
};

Outcome SetOperation(int16_t id, const std::u16string& switches, const std::u16string& text1,
                     const std::u16string& text2);
// switches is null for the one-parameter form.
Outcome UniqueLines(const std::u16string* switches, const std::u16string& theText);
Outcome UniqueWords(const std::u16string* switches, const std::u16string& theText);
Outcome GetLine(const std::u16string& switches, int32_t whichLine, const std::u16string& theText);

}  // namespace reference

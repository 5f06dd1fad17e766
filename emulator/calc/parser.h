// Recursive-descent parser of the calculation language.  Precedence, lowest
// first: comparison ("<", ">", "="), concatenation ("&"), unary minus, then
// literals, variables, calls and parenthesised expressions.  Operator chains
// are read in loops; only nesting recurses, and nesting deeper than
// kMaxNesting (calc.h) is an error.
#pragma once

#include <memory>
#include <string_view>

#include "emulator/calc/ast.h"
#include "emulator/calc/lexer.h"

namespace emu::calc {

// The syntax tree of `source`, or null with `error` filled.  Names are not
// resolved here (see checker.h).
EMU_API std::unique_ptr<Node> Parse(std::u16string_view source, SyntaxError& error);

}  // namespace emu::calc

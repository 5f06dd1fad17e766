// Resolves the names of a syntax tree before anything runs: built-ins first,
// then the plug-in functions registered now, then "$" variables.
#pragma once

#include "emulator/calc/ast.h"
#include "emulator/calc/calc.h"

namespace emu::calc {

// False with `error` filled at the first unknown name, unknown variable or
// argument count that no entry of that name admits.  `variables` null: no
// variable is allowed.
EMU_API bool Check(Node& node, const Variables* variables, SyntaxError& error);

}  // namespace emu::calc

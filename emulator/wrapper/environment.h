// What FM_ExprEnv_* answers about the host's surroundings (environment.cpp):
// Get functions and FileMaker paths.
#pragma once

#include <string>
#include <string_view>

#include "emulator/objects.h"

namespace emu::detail {

// FileMaker's error for a query on a table that does not exist.
inline constexpr fmx_errcode kSqlError = 8310;

// Sets `out` to the Get function's value; 0, or 3 (unavailable) for a Get
// function that needs a database, a window or a script.
fmx_errcode GetFunction(const FMExprEnv& env, int16_t id, FMData& out);

// Path formats: 1 POSIX, 2 Windows, 3 file URL.  Each answers 0, or -1 for a
// format it does not know or a path it cannot read.
fmx_errcode ToFileMakerPath(std::u16string_view path, int32_t format, std::u16string& out);
fmx_errcode FromFileMakerPath(std::u16string_view path, int32_t format, std::u16string& out);

}  // namespace emu::detail

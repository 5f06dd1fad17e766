// quarn locales: the locale tags the host knows, one a line.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "emulator/calc/calc.h"

namespace quarn {

int RunLocales() {
    for (const std::string& tag : emu::calc::KnownLocales()) {
        std::cout << tag << '\n';
    }
    return kExitOk;
}

}  // namespace quarn

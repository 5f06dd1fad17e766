#include "tests/support/quarn_run.h"
#include "tests/support/windows/process.h"

namespace testing_support {

std::string QuarnPath() {
    return QUARN_EXE;
}

std::vector<std::string> ProgramCommand(const std::string& exe) {
    return {exe};
}

bool QuarnCanRestart() {
    return true;
}

QuarnRun RunQuarn(const std::vector<std::string>& args, const std::string& input) {
    return RunProcess(QuarnPath(), args, input);
}

}  // namespace testing_support

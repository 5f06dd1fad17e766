#include "tests/support/process_win.h"
#include "tests/support/quarn_run.h"

namespace testing_support {

std::string QuarnPath() {
    return QUARN_EXE;
}

QuarnRun RunQuarn(const std::vector<std::string>& args, const std::string& input) {
    return RunProcess(QuarnPath(), args, input);
}

}  // namespace testing_support

#include <dlfcn.h>

#include "tests/e2e/fixture_plugin/host_exports.h"

namespace fixture {

void* FindHostExport(const char* name) {
    return dlsym(RTLD_DEFAULT, name);
}

}  // namespace fixture

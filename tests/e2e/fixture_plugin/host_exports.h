// How the fixture plug-in finds the host library's optional exports (in the
// host library already loaded) and marks its own entry point for export.
#pragma once

#if defined(_WIN32)
#define FIXTURE_EXPORT __declspec(dllexport)
#else
#define FIXTURE_EXPORT __attribute__((visibility("default")))
#endif

namespace fixture {

// The address of an export of the loaded host library, or null.
void* FindHostExport(const char* name);

}  // namespace fixture

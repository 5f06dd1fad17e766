// An export of the host library this process has loaded, looked up by name
// as the plug-in does (the library is found among the loaded modules, never
// loaded anew).  One source per platform.
#pragma once

namespace emutest {

// Null when the loaded library lacks the export (or none is loaded).
void* LoadedHostExport(const char* name);

}  // namespace emutest

// Windows only: a loaded module's calls of a system function sent to a
// function of ours instead, by rewriting the module's import address table.
// The host uses it to show a plug-in's message boxes the way a host without
// a desktop does (dialogs.h); tests use it to record them.
#pragma once

namespace emu::loader {

// Replaces the address that `module` imports for `function` (by name) from
// `dll` (compared without regard to case) by `replacement`.  Answers the
// address it replaced, or null when the module does not import it.
void* RedirectImport(void* module, const char* dll, const char* function, void* replacement);

}  // namespace emu::loader

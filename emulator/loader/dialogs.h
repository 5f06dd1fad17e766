// A plug-in's message boxes as a host without a desktop shows them: written
// to standard error as "title: text" (the form the plug-in itself uses where
// there is no desktop) and answered OK at once; its beeps make no sound.
#pragma once

namespace emu::loader {

// Sends the module's MessageBoxW and MessageBeep calls to the stand-ins
// above.  Windows only: elsewhere the plug-in writes its warnings itself.
void ShowDialogsOnStandardError(void* module);

}  // namespace emu::loader

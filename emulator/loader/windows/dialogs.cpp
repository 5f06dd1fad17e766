#include <windows.h>

#include <cstdio>
#include <string>

#include "emulator/emulator.h"
#include "emulator/loader/dialogs.h"
#include "emulator/loader/import_redirect.h"

namespace emu::loader {

namespace {

std::string utf8(const wchar_t* text) {
    if (text == nullptr) {
        return {};
    }
    const std::wstring_view units(text);
    return encodeUtf8(std::u16string(units.begin(), units.end()));
}

int WINAPI messageBoxOnStandardError(HWND, LPCWSTR text, LPCWSTR title, UINT) {
    const std::string line = utf8(title) + ": " + utf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return IDOK;
}

BOOL WINAPI silentBeep(UINT) {
    return TRUE;
}

}  // namespace

void showDialogsOnStandardError(void* module) {
    redirectImport(module, "user32.dll", "MessageBoxW",
                   reinterpret_cast<void*>(&messageBoxOnStandardError));
    redirectImport(module, "user32.dll", "MessageBeep", reinterpret_cast<void*>(&silentBeep));
}

}  // namespace emu::loader

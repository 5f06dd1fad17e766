// A warning shown to the user: a message box with a beep on a desktop
// system, "title: text" on standard error where there is no desktop.
#pragma once

#include <string_view>

namespace platform {

void ShowWarningBox(const char* title, std::u16string_view text);

}  // namespace platform

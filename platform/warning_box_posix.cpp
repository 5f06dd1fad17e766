/*
 * Joins title and UTF-8 text into one string, so that a single write puts it on stderr, then
 * flushes.
 */
#include <cstdio>
#include <string>

#include "platform/warning_box.h"
#include "text/utf8_encoder.h"

namespace platform {

void ShowWarningBox(const char* title, std::u16string_view text) {
    const std::string line = std::string(title) + ": " + text::Utf16ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform

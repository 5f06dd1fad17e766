// Room for large texts: taken once, in large pages where the system has them.
#include "emulator/wrapper/internal.h"

namespace emu::detail {

namespace {

// Below this a text's pages are too few for the hint to matter.
constexpr size_t kLargeTextBytes = size_t{4} << 20;

}  // namespace

void ReserveText(std::u16string& text, size_t units) {
    if (units <= text.capacity()) {
        return;
    }
    text.reserve(units);
    // The room past the units already there has not been touched yet.
    const size_t free = (text.capacity() - text.size()) * sizeof(char16_t);
    if (free >= kLargeTextBytes) {
        AdviseLargePages(text.data() + text.size(), free);
    }
}

}  // namespace emu::detail

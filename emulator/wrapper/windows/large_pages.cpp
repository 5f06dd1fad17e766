// Windows gives large pages only to processes that hold a privilege for
// them, and only to memory allocated for them: no hint here.
#include "emulator/wrapper/internal.h"

namespace emu::detail {

void AdviseLargePages(void*, size_t) noexcept {}

}  // namespace emu::detail

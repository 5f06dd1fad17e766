// Transparent huge pages (Linux): madvise on the 2 MiB-aligned part of the
// range.  Where the system sets them to "madvise", only ranges so marked get
// them.
#include <sys/mman.h>

#include <cstdint>

#include "emulator/wrapper/internal.h"

namespace emu::detail {

void AdviseLargePages(void* data, size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace emu::detail

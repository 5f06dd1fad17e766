// Call counters by operation and the count of live plug-in objects.  Plain
// atomics, so concurrent calls never wait on each other to be counted.
#include <array>
#include <atomic>

#include "emulator/emulator.h"
#include "emulator/wrapper/counters.h"

namespace emu::detail {
namespace {

constexpr std::array<const char*, kOpCount> kOpNames = {
#define FMWRAPPER_OP_NAME(name) #name,
    FMWRAPPER_OPS(FMWRAPPER_OP_NAME)
#undef FMWRAPPER_OP_NAME
};

std::array<std::atomic<uint64_t>, kOpCount> gCounts{};
std::atomic<int64_t> gLive{0};

}  // namespace

void CountCall(Op op) noexcept {
    gCounts[static_cast<size_t>(op)].fetch_add(1, std::memory_order_relaxed);
}

void AddLiveObject() noexcept {
    gLive.fetch_add(1, std::memory_order_relaxed);
}
void RemoveLiveObject() noexcept {
    gLive.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace emu::detail

namespace emu {

std::map<std::string, uint64_t> CallCounts() {
    std::map<std::string, uint64_t> counts;
    for (size_t i = 0; i < detail::kOpNames.size(); ++i) {
        if (uint64_t n = detail::gCounts[i].load(std::memory_order_relaxed); n != 0) {
            counts.emplace(detail::kOpNames[i], n);
        }
    }
    return counts;
}

uint64_t TotalCalls() {
    uint64_t total = 0;
    for (const auto& count : detail::gCounts) {
        total += count.load(std::memory_order_relaxed);
    }
    return total;
}

void ResetCallCounts() {
    for (auto& count : detail::gCounts) {
        count.store(0, std::memory_order_relaxed);
    }
}

int64_t LiveObjects() {
    return detail::gLive.load(std::memory_order_relaxed);
}

}  // namespace emu

#include "functions/sumtext/sum_text_state.h"

#include <atomic>
#include <map>
#include <memory>

namespace sumtext {

namespace {

constexpr uint32_t kFirstRunCounter = 4200;

std::atomic<uint32_t> g_runCounter{kFirstRunCounter};

struct Sessions {
    std::mutex lock;  // guards the map; each state has its own lock
    // States are never removed, so references to them stay valid.
    std::map<uint64_t, std::unique_ptr<SumTextState>> states;
};

Sessions& AllSessions() {
    static Sessions sessions;
    return sessions;
}

}  // namespace

SumTextState& StateForSession(uint64_t sessionId) {
    Sessions& s = AllSessions();
    const std::lock_guard guard(s.lock);
    const auto found = s.states.find(sessionId);
    if (found != s.states.end())
        return *found->second;
    // Made before it is entered, so a host failure leaves no empty entry.
    auto fresh = std::make_unique<SumTextState>();
    fresh->runCounter = g_runCounter.load();
    return *s.states.emplace(sessionId, std::move(fresh)).first->second;
}

uint32_t NextRunCounter() {
    return g_runCounter.fetch_add(1) + 1;
}

void ForEachState(const std::function<void(SumTextState&)>& visit) {
    Sessions& s = AllSessions();
    const std::lock_guard guard(s.lock);
    for (auto& [id, state] : s.states) {
        const std::lock_guard stateGuard(state->lock);
        visit(*state);
    }
}

}  // namespace sumtext

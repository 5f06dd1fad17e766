// The process-wide registry of the plug-ins' functions and script steps,
// keyed by (plug-in ID, ID) and kept in registration order.  Registering an
// ID again replaces its entry in place.  Refusals are configured per ID and
// apply to functions and steps alike.  Unregistering an ID that is not
// registered answers 0 (or the configured refusal) and changes nothing.
#include "emulator/wrapper/registry.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace emu {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<FunctionEntry> functions;
    std::vector<StepEntry> steps;
    std::map<int16_t, fmx_errcode> refuseRegister;
    std::map<int16_t, fmx_errcode> refuseUnregister;
    int32_t count = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::atomic<Evaluator*> gEvaluator{nullptr};

fmx_errcode refusal(const std::map<int16_t, fmx_errcode>& refusals, int16_t id) {
    const auto found = refusals.find(id);
    return found == refusals.end() ? 0 : found->second;
}

template <class Entry>
fmx_errcode add(std::vector<Entry>& entries, Entry entry) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (fmx_errcode code = refusal(r.refuseRegister, entry.id); code != 0) {
        return code;
    }
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.pluginId == entry.pluginId && e.id == entry.id;
    });
    if (same != entries.end()) {
        *same = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
    ++r.count;
    return 0;
}

template <class Entry>
fmx_errcode remove(std::vector<Entry>& entries, uint32_t pluginId, int16_t id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (fmx_errcode code = refusal(r.refuseUnregister, id); code != 0) {
        return code;
    }
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.pluginId == pluginId && e.id == id;
    });
    if (same != entries.end()) {
        entries.erase(same);
        --r.count;
    }
    return 0;
}

void setRefusal(std::map<int16_t, fmx_errcode>& refusals, int16_t id, fmx_errcode code) {
    std::lock_guard lock(registry().mutex);
    if (code == 0) {
        refusals.erase(id);
    } else {
        refusals[id] = code;
    }
}

}  // namespace

namespace detail {

fmx_errcode registerFunction(FunctionEntry entry) {
    return add(registry().functions, std::move(entry));
}
fmx_errcode unregisterFunction(uint32_t pluginId, int16_t id) {
    return remove(registry().functions, pluginId, id);
}
fmx_errcode registerStep(StepEntry entry) {
    return add(registry().steps, std::move(entry));
}
fmx_errcode unregisterStep(uint32_t pluginId, int16_t id) {
    return remove(registry().steps, pluginId, id);
}

Evaluator* currentEvaluator() {
    return gEvaluator.load(std::memory_order_acquire);
}

}  // namespace detail

std::vector<FunctionEntry> registeredFunctions() {
    std::lock_guard lock(registry().mutex);
    return registry().functions;
}

std::vector<StepEntry> registeredSteps() {
    std::lock_guard lock(registry().mutex);
    return registry().steps;
}

int32_t registeredCount() {
    std::lock_guard lock(registry().mutex);
    return registry().count;
}

std::vector<FunctionEntry> findFunctions(std::u16string_view name) {
    const std::u16string wanted = foldCase(name);
    std::vector<FunctionEntry> found;
    std::lock_guard lock(registry().mutex);
    for (const auto& entry : registry().functions) {
        if (foldCase(entry.name) == wanted) {
            found.push_back(entry);
        }
    }
    return found;
}

std::optional<StepEntry> findStep(std::u16string_view name) {
    const std::u16string wanted = foldCase(name);
    std::lock_guard lock(registry().mutex);
    for (const auto& entry : registry().steps) {
        if (foldCase(entry.name) == wanted) {
            return entry;
        }
    }
    return std::nullopt;
}

// A code of 0 withdraws the refusal.
void refuseRegistration(int16_t id, fmx_errcode code) {
    setRefusal(registry().refuseRegister, id, code);
}

void refuseUnregistration(int16_t id, fmx_errcode code) {
    setRefusal(registry().refuseUnregister, id, code);
}

void resetRegistry() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.functions.clear();
    r.steps.clear();
    r.refuseRegister.clear();
    r.refuseUnregister.clear();
    r.count = 0;
}

void withdrawPlugin(uint32_t pluginId) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.functions, [&](const FunctionEntry& e) { return e.pluginId == pluginId; });
    std::erase_if(r.steps, [&](const StepEntry& e) { return e.pluginId == pluginId; });
}

void setEvaluator(Evaluator* evaluator) {
    gEvaluator.store(evaluator, std::memory_order_release);
}

}  // namespace emu

#include "emulator/loader/callbacks.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace emu::loader {
namespace {

// The answer when there is no session to hand over ("command unavailable").
constexpr fmx_errcode kUnavailable = 3;

struct Queue {
    std::mutex lock;
    std::vector<ScriptRequest> requests;
};

Queue& QueueInstance() {
    static Queue q;
    return q;
}

std::atomic<const FMExprEnv*> gCurrentEnv{nullptr};

}  // namespace

fmx_errcode StartScript(const FMText* fileName, const FMText* scriptName, uint8_t control,
                        const FMData* parameter) {
    if (scriptName == nullptr) {
        return kUnavailable;
    }
    ScriptRequest request;
    if (fileName != nullptr) {
        request.file = fileName->units;
    }
    request.script = scriptName->units;
    request.control = control;
    if (parameter != nullptr) {
        request.parameter = *parameter;
    }
    Queue& q = QueueInstance();
    std::lock_guard guard(q.lock);
    q.requests.push_back(std::move(request));
    return 0;
}

fmx_errcode CurrentEnvironment(FMExprEnv* env) {
    const FMExprEnv* current = gCurrentEnv.load(std::memory_order_acquire);
    if (env == nullptr || current == nullptr) {
        return kUnavailable;
    }
    *env = *current;
    return 0;
}

std::vector<ScriptRequest> TakeScriptRequests() {
    Queue& q = QueueInstance();
    std::lock_guard guard(q.lock);
    return std::exchange(q.requests, {});
}

void SetCurrentEnvironment(const FMExprEnv* env) {
    gCurrentEnv.store(env, std::memory_order_release);
}

const FMExprEnv* CurrentEnvironmentSource() {
    return gCurrentEnv.load(std::memory_order_acquire);
}

std::string ControlName(uint8_t control) {
    switch (control) {
        case kScriptHalt:
            return "halt";
        case kScriptExit:
            return "exit";
        case kScriptResume:
            return "resume";
        case kScriptPause:
            return "pause";
        default:
            return std::to_string(control);
    }
}

}  // namespace emu::loader

#include "emulator/loader/plugin.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <thread>
#include <utility>

#include "emulator/calc/calc.h"

namespace emu::loader {
namespace {

constexpr char kEntryPoint[] = "FMExternCallProc";

// Session and file IDs: distinct, and never 0 (the host's "none").
uint64_t nextId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

fmx_ptrtype pointerBits(const void* p) {
    return static_cast<fmx_ptrtype>(std::bit_cast<uintptr_t>(p));
}

}  // namespace

Plugin Plugin::load(const std::string& path) {
    Module module = Module::open(path);
    void* entry = module.symbol(kEntryPoint);
    if (entry == nullptr) {
        throw LoadError(path + " does not export " + kEntryPoint);
    }
    // The host's calculation engine must answer FM_ExprEnv_Evaluate from the
    // first message on.
    calc::installEvaluator();
    return Plugin(std::move(module), reinterpret_cast<FMExternCallProcPtr>(entry));
}

Plugin::Plugin(Module module, FMExternCallProcPtr entry)
    : module_(std::move(module)),
      entry_(entry),
      env_(std::make_unique<FMExprEnv>()),
      mainThread_(std::this_thread::get_id()) {
    env_->sessionId = nextId();  // 1 for the first session of a process
    fileId_ = nextId();
}

FMX_ExternCallStruct Plugin::send(FMX_ExternCallStruct record) {
    record.instanceID = pointerBits(module_.handle());
    entry_(&record);
    return record;
}

FMX_ExternCallStruct Plugin::message(uint8_t whichCall, uint8_t parm1, fmx_ptrtype parm2,
                                     fmx_ptrtype parm3, fmx_ptrtype result) {
    FMX_ExternCallStruct record;
    std::memset(&record, 0, sizeof record);
    record.extnVersion = extVersion_;
    record.unusedID = -1;
    record.entryPoint = entry_;
    record.whichCall = whichCall;
    record.unsafeCalls = std::this_thread::get_id() != mainThread_ ? 1 : 0;
    record.parm1 = parm1;
    record.parm2 = parm2;
    record.parm3 = parm3;
    record.result = result;
    return send(record);
}

int64_t Plugin::init(int16_t extVersion, uint8_t appType, std::u16string_view hostVersion) {
    extVersion_ = extVersion;
    std::vector<fmx_unichar> text(hostVersion.begin(), hostVersion.end());
    text.push_back(0);
    // The answer is sign-extended into the pointer-sized result.
    return static_cast<int64_t>(message(kFMXT_Init, appType, pointerBits(text.data())).result);
}

void Plugin::idle(uint8_t level) {
    message(kFMXT_Idle, level, env_->sessionId);
}
void Plugin::shutdown() {
    message(kFMXT_Shutdown);
}
void Plugin::preferences() {
    message(kFMXT_DoAppPreferences);
}
void Plugin::sessionShutdown() {
    message(kFMXT_SessionShutdown, 0, env_->sessionId);
}
void Plugin::fileShutdown() {
    message(kFMXT_FileShutdown, 0, env_->sessionId, fileId_);
}

StringAnswer Plugin::getString(uint8_t id, uint32_t size) {
    StringAnswer answer;
    answer.buffer.assign(static_cast<size_t>(size) + 1, kBufferSentinel);
    message(kFMXT_GetString, id, 0, size, pointerBits(answer.buffer.data()));
    const auto end = answer.buffer.begin() + size;
    const auto zero = std::find(answer.buffer.begin(), end, fmx_unichar{0});
    answer.text.assign(answer.buffer.begin(), zero);
    return answer;
}

}  // namespace emu::loader

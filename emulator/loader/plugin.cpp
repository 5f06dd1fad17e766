#include "emulator/loader/plugin.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <thread>
#include <utility>

#include "emulator/calc/calc.h"
#include "emulator/emulator.h"
#include "emulator/loader/callbacks.h"

namespace emu::loader {
namespace {

constexpr char kEntryPoint[] = "FMExternCallProc";
constexpr uint8_t kOptionsStringId = 131;
// Room offered for the options string; the host reads ten characters of it.
constexpr uint32_t kOptionsBufferSize = 255;

// Session and file IDs: distinct, and never 0 (the host's "none").
uint64_t nextId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

fmx_ptrtype pointerBits(const void* p) {
    return static_cast<fmx_ptrtype>(std::bit_cast<uintptr_t>(p));
}

}  // namespace

MessageOptions MessageOptions::parse(std::u16string_view options) {
    MessageOptions out;
    if (options.size() >= 4) {
        for (size_t i = 0; i < 4; ++i) {
            out.pluginId = (out.pluginId << 8) | (options[i] & 0xFF);
        }
    }
    const auto yes = [&](size_t position) {
        return options.size() >= position && options[position - 1] == u'Y';
    };
    out.preferences = yes(6);
    out.initAndShutdown = yes(8);
    out.idle = yes(9);
    out.sessionAndFileShutdown = yes(10);
    return out;
}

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
    : channel_(std::make_unique<Channel>()),
      module_(std::move(module)),
      entry_(entry),
      env_(std::make_unique<FMExprEnv>()),
      mainThread_(std::this_thread::get_id()) {
    std::memset(&channel_->record, 0, sizeof channel_->record);
    channel_->record.cStartScript = &startScript;
    channel_->record.cCurrentEnv = &currentEnvironment;
    env_->sessionId = nextId();  // 1 for the first session of a process
    fileId_ = nextId();
    env_->fileId = fileId_;
    setCurrentEnvironment(env_.get());
}

Plugin::~Plugin() {
    if (env_ != nullptr && currentEnvironmentSource() == env_.get()) {
        setCurrentEnvironment(nullptr);
    }
}

FMX_ExternCallStruct Plugin::send(FMX_ExternCallStruct record) {
    std::lock_guard guard(channel_->lock);
    FMX_ExternCallStruct& sent = channel_->record;
    sent = record;
    sent.instanceID = pointerBits(module_.handle());
    sent.cStartScript = &startScript;
    sent.cCurrentEnv = &currentEnvironment;
    entry_(&sent);
    return sent;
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
    options_ = MessageOptions::parse(getString(kOptionsStringId, kOptionsBufferSize).text);
    if (!options_.initAndShutdown) {
        return 0;
    }
    std::vector<fmx_unichar> text(hostVersion.begin(), hostVersion.end());
    text.push_back(0);
    // The answer is sign-extended into the pointer-sized result.
    const auto answer =
        static_cast<int64_t>(message(kFMXT_Init, appType, pointerBits(text.data())).result);
    initSent_ = true;
    enabled_ = answer != kBadExtnVersion && answer != kDoNotEnable;
    if (!enabled_) {
        // What a declining plug-in left registered is never called.
        withdrawPlugin(options_.pluginId);
    }
    return answer;
}

bool Plugin::idle(uint8_t level) {
    if (!live() || !options_.idle) {
        return false;
    }
    message(kFMXT_Idle, level, env_->sessionId);
    return true;
}

bool Plugin::shutdown() {
    if (!live() || !initSent_) {
        return false;
    }
    shutDown_ = true;
    message(kFMXT_Shutdown);
    return true;
}

bool Plugin::preferences() {
    if (!live() || !options_.preferences) {
        return false;
    }
    message(kFMXT_DoAppPreferences);
    return true;
}

bool Plugin::sessionShutdown() {
    if (!live() || !options_.sessionAndFileShutdown) {
        return false;
    }
    message(kFMXT_SessionShutdown, 0, env_->sessionId);
    return true;
}

bool Plugin::fileShutdown() {
    if (!live() || !options_.sessionAndFileShutdown) {
        return false;
    }
    message(kFMXT_FileShutdown, 0, env_->sessionId, fileId_);
    return true;
}

StringAnswer Plugin::getString(uint8_t id, uint32_t size, fmx_unichar fill) {
    StringAnswer answer;
    answer.fill = fill;
    answer.buffer.assign(static_cast<size_t>(size) + 1, fill);
    message(kFMXT_GetString, id, 0, size, pointerBits(answer.buffer.data()));
    const auto end = answer.buffer.begin() + size;
    const auto zero = std::find(answer.buffer.begin(), end, fmx_unichar{0});
    answer.text.assign(answer.buffer.begin(), zero);
    return answer;
}

}  // namespace emu::loader

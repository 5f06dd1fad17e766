// Loads a plug-in the way the host does and sends it the lifecycle messages
// through its entry point FMExternCallProc, with the call record in this
// platform's layout (host/fm_api.h).  Like the host, it marks a message sent
// from a thread other than the one that loaded the plug-in as unsafe, and
// passes its session's ID with idle, session-shutdown and file-shutdown
// messages.  Calls of registered functions go through
// emu::calc::callFunction (emulator/calc/call.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "emulator/calc/call.h"
#include "emulator/host_api.h"
#include "emulator/loader/module.h"

namespace emu::loader {

// The unit the host fills a get-string buffer with before the call, one unit
// past the size it announces included, so a write past the size shows.
inline constexpr fmx_unichar kBufferSentinel = 0xA5A5;

struct StringAnswer {
    std::u16string text;              // the units before the first 0 (at most `size`)
    std::vector<fmx_unichar> buffer;  // all size + 1 units as the plug-in left them
    // A unit past the announced size was written.
    bool overran() const { return buffer.empty() || buffer.back() != kBufferSentinel; }
};

class Plugin {
public:
    // Loads the file and finds FMExternCallProc; throws LoadError.
    static Plugin load(const std::string& path);

    Plugin(Plugin&&) noexcept = default;
    Plugin& operator=(Plugin&&) noexcept = default;

    // init (0): extension version, app type in parameter 1, the host version
    // as zero-terminated UTF-16 in parameter 2.  Gives the plug-in's answer.
    int64_t init(int16_t extVersion, uint8_t appType, std::u16string_view hostVersion);
    // idle (1): the idle level in parameter 1, the session ID in parameter 2.
    void idle(uint8_t level);
    void shutdown();
    void preferences();
    // get-string (7): `size` units announced in parameter 3's low 32 bits.
    StringAnswer getString(uint8_t id, uint32_t size);
    // session shutdown (8): the session ID in parameter 2.
    void sessionShutdown();
    // file shutdown (9): the session ID in parameter 2, the file ID in 3.
    void fileShutdown();
    // Any message, for tests: the record is sent as given except the
    // instance, and returned as the plug-in left it.
    FMX_ExternCallStruct send(FMX_ExternCallStruct record);

    void* instance() const { return module_.handle(); }
    // The session's expression environment, handed to every callback.
    const FMExprEnv& env() const { return *env_; }
    // The one file of the session.
    uint64_t fileId() const { return fileId_; }

private:
    Plugin(Module module, FMExternCallProcPtr entry);
    FMX_ExternCallStruct message(uint8_t whichCall, uint8_t parm1 = 0, fmx_ptrtype parm2 = 0,
                                 fmx_ptrtype parm3 = 0, fmx_ptrtype result = 0);

    Module module_;
    FMExternCallProcPtr entry_ = nullptr;
    int16_t extVersion_ = 0;
    std::unique_ptr<FMExprEnv> env_;
    uint64_t fileId_ = 0;
    std::thread::id mainThread_;  // the thread that loaded the plug-in
};

}  // namespace emu::loader

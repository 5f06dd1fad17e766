// The numbers of the host's plug-in protocol, named: the extension versions
// that decide what the host offers, the application types init names, the
// strings the host asks for, and the flag words that registration passes.
#pragma once

#include <cstdint>

namespace host {

// ---- Extension versions (the call record's extnVersion at init) ----
// The oldest and newest the plug-in works with; init refuses the others.
inline constexpr int16_t kOldestExtVersion = 50;
inline constexpr int16_t kNewestExtVersion = 255;
// From this one on the host takes help texts with a function's registration
// and tells a calculation's session ID.
inline constexpr int16_t kHelpTextExtVersion = 56;
// From this one on the host has plug-in script steps.
inline constexpr int16_t kScriptStepExtVersion = 57;

// ---- Application types (parameter 1 of init) ----
enum class AppType : uint8_t {
    kProAdvanced = 0,
    kPro = 1,
    kRuntime = 2,
    kServer = 3,
    kWeb = 4,  // the server's web engine
    kMobile = 5,
    kServerXdbc = 6,
    kServerSase = 7,
    kServerIwp = 8,  // the server's web engine
};

// The server types: the plug-in writes a log there and shows no warning box.
constexpr bool IsServer(AppType type) {
    return type == AppType::kServer || type == AppType::kWeb || type == AppType::kServerSase ||
           type == AppType::kServerIwp;
}

// The web-engine types, which log into the web engine's log.
constexpr bool WritesWebEngineLog(AppType type) {
    return type == AppType::kWeb || type == AppType::kServerIwp;
}

// The server types whose log also gets a failed registration and the
// shutdown entries: every server type but the IWP engine.
constexpr bool LogsRegistrationOutcome(AppType type) {
    return IsServer(type) && type != AppType::kServerIwp;
}

// ---- The strings the host asks for (parameter 1 of get-string) ----
enum class StringId : uint8_t {
    kName = 128,
    kDescription = 129,  // shown in the host's plug-in preferences
    kOptions = 131,      // the plug-in ID and the options the host reads
    kHelpAddress = 132,  // the function's or step's ID is appended
};

// ---- Flag words of the registrations ----
// A function's flags: where the calculation dialogs offer it (the whole
// byte: every dialog), and whether the server may evaluate it.
inline constexpr uint32_t kFunctionInAllDialogs = 0x0000FF00;
inline constexpr uint32_t kFunctionMayEvaluateOnServer = 0x00000001;
// A script step's flags: the devices it works on (Mac, Windows, server,
// iOS, custom web, WebDirect) and the bits for devices still to come.
inline constexpr uint32_t kStepOnAllDevices = 0x0000007E;
inline constexpr uint32_t kStepOnFutureDevices = 0x00FF0000;

}  // namespace host

#include "cli/session.h"

#include <filesystem>

#include "cli/self.h"
#include "cli/text_io.h"
#include "emulator/emulator.h"

namespace quarn {
namespace {

// A relative --plugin is taken from the current folder, not from the
// library search path the system's loader would use for a bare file name.
std::string pluginPath(const Options& options) {
    if (options.plugin.empty()) {
        return defaultPluginPath();
    }
    const std::filesystem::path given(std::u8string(options.plugin.begin(), options.plugin.end()));
    const std::u8string absolute = std::filesystem::absolute(given).u8string();
    return std::string(absolute.begin(), absolute.end());
}

}  // namespace

std::string defaultPluginPath() {
    return quarnFolder() + "/" + defaultPluginFileName();
}

Session::Session(const Options& options, const Setup& setup)
    : options_(options), setup_(setup), plugin_(emu::loader::Plugin::load(pluginPath(options))) {
    emu::calc::setSessionLocale(options.locale);
}

Session::~Session() {
    shutdown();
}

int64_t Session::start() {
    for (const Refusal& r : setup_.refuseRegistration) {
        emu::refuseRegistration(r.id, r.code);
    }
    for (const Refusal& r : setup_.refuseUnregistration) {
        emu::refuseUnregistration(r.id, r.code);
    }
    const int64_t answer =
        plugin_.init(static_cast<int16_t>(options_.extVersion),
                     static_cast<uint8_t>(options_.appType), fromUtf8(options_.hostVersion));
    started_ = true;
    plugin_.idle(0);
    return answer;
}

void Session::idle() {
    if (started_ && !shutDown_) {
        plugin_.idle(0);
    }
}

void Session::armFaults() {
    if (setup_.failCall) {
        emu::failNthCall(setup_.failCall->n, setup_.failCall->code);
    }
}

void Session::shutdown() {
    if (started_ && !shutDown_) {
        shutDown_ = true;
        plugin_.shutdown();
    }
}

emu::calc::RunContext Session::context() const {
    emu::calc::RunContext ctx;
    ctx.env = &plugin_.env();
    ctx.locale = options_.locale;
    ctx.variables = &setup_.variables;
    return ctx;
}

}  // namespace quarn

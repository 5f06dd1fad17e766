// quarn --version: quarn's own version, then the one the plug-in beside it
// reports, asked in a session of its own: its version function called
// without arguments, or (for a plug-in without one) its name.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/session.h"
#include "cli/text_io.h"

namespace quarn {
namespace {

constexpr char16_t kVersionCall[] = u"Zelvo_Version";
constexpr uint8_t kNameStringId = 128;
constexpr uint32_t kNameBufferSize = 1000;

}  // namespace

int runVersion() {
    std::cout << "quarn " << QUARN_VERSION << '\n' << std::flush;
    const Options options;
    const Setup setup;
    Session session(options, setup);
    const std::u16string name = session.plugin().getString(kNameStringId, kNameBufferSize).text;
    session.start();
    std::u16string reported = name;
    emu::calc::Program program;
    emu::calc::SyntaxError error;
    if (emu::calc::compile(kVersionCall, nullptr, program, error)) {
        const emu::calc::Outcome outcome = emu::calc::run(program, session.context());
        if (outcome.error == 0) {
            reported = emu::calc::textOf(outcome.value);
        }
    }
    session.shutdown();
    std::cout << toUtf8(reported) << " (" << defaultPluginPath() << ")\n";
    return kExitOk;
}

}  // namespace quarn

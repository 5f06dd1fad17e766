// quarn repl: one expression per line of standard input, all in one session.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/self.h"
#include "cli/session.h"
#include "cli/text_io.h"

namespace quarn {

int runRepl(const Options& options, const Setup& setup) {
    Session session(options, setup);
    if (session.start() == kInitRefused) {
        std::cerr << "quarn: the plug-in refused init, nothing is registered\n";
    }
    const bool prompt = stdinIsTerminal();
    const OutputMode mode = outputMode(options);
    bool armed = false;
    std::string line;
    while (true) {
        if (prompt) {
            std::cout << "quarn> " << std::flush;
        }
        if (!std::getline(std::cin, line)) {
            break;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const std::u16string source = fromUtf8(line);
        emu::calc::Program program;
        emu::calc::SyntaxError error;
        if (!emu::calc::compile(source, &setup.variables, program, error)) {
            std::cerr << "quarn: " << describeSyntaxError(source, error) << '\n';
            continue;
        }
        if (!armed) {
            session.armFaults();
            armed = true;
        }
        const emu::calc::Outcome outcome = emu::calc::run(program, session.context());
        if (!outcome.failure.empty()) {
            std::cerr << "quarn: " << outcome.failure << '\n';
        }
        writeOutcome(std::cout, mode, source, outcome);
        std::cout.flush();
        session.idle();
    }
    if (prompt) {
        std::cout << '\n';
    }
    session.shutdown();
    return kExitOk;
}

}  // namespace quarn

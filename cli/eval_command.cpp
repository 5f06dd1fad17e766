// quarn eval: check every expression, then evaluate them in order.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/text_io.h"

namespace quarn {

int runEval(const Options& options, const Setup& setup) {
    Session session(options, setup);
    session.start();

    std::vector<std::u16string> sources;
    std::vector<emu::calc::Program> programs(options.exprs.size());
    for (size_t i = 0; i < options.exprs.size(); ++i) {
        sources.push_back(fromGivenUtf8(options.exprs[i], "EXPR " + std::to_string(i + 1)));
        emu::calc::SyntaxError error;
        if (!emu::calc::compile(sources[i], &setup.variables, programs[i], error)) {
            std::cerr << "quarn: EXPR " << i + 1 << ": " << describeSyntaxError(sources[i], error)
                      << (session.refused() ? " (the plug-in refused init, nothing is registered)"
                                            : "")
                      << '\n';
            return kExitUsage;
        }
    }

    // Every reading of a variable is known now: the last one takes its text
    // instead of a copy.
    for (const emu::calc::Program& program : programs) {
        setup.variables.expectReadings(program);
    }
    session.armFaults();
    const OutputMode mode = outputMode(options);
    int status = kExitOk;
    for (size_t i = 0; i < programs.size(); ++i) {
        const emu::calc::Outcome outcome = emu::calc::run(programs[i], session.context());
        if (!outcome.failure.empty()) {
            std::cerr << "quarn: EXPR " << i + 1 << ": " << escapeControls(outcome.failure) << '\n';
        }
        writeOutcome(std::cout, std::cerr, mode, sources[i], outcome,
                     emu::loader::takeScriptRequests());
        if (!flushOutput()) {
            status = kExitOutput;  // the results after it would be lost too
            break;
        }
        if (outcome.error != 0) {
            status = kExitFailed;
        }
        session.idle();
    }
    session.shutdown();
    return status;
}

}  // namespace quarn

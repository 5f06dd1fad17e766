// quarn: the command-line host.  Loads the plug-in through the host emulator
// and evaluates calculation expressions that call its functions and steps.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/self.h"
#include "emulator/emulator.h"
#include "emulator/loader/module.h"

namespace {

constexpr char kFooter[] = R"(Expressions:
  Text literals in double quotes: \" is a quote, \\ a backslash, \¶ a
  pilcrow, ¶ (and a line feed) a return.  Outside literals ¶ is the return.
  Numbers (12, 3.5), unary minus, & (concatenation), < > = (1 or 0; texts
  compare in the collation of the left text's locale), parentheses.
  Function calls Name ( a ; b ), names without regard to case; a name alone
  is a call without arguments.  Built-ins: Char ( n ), Length ( text ),
  WithLocale ( text ; "de_DE" ), PerformScriptStep ( "Step name" ; param ).
  $name is a variable given with --var or --var-file; an unknown variable,
  an unknown function, a wrong argument count or a syntax error is reported
  before anything is evaluated.  A script step that is not registered fails
  with error 3.  Put -- before an EXPR that begins with "-".

Output:
  Each result text and a newline, its returns written as newlines (--raw:
  returns kept); numbers in decimal; "?" when a function answered an error.
  --json: one object per expression and line, {"expr", "error", "set",
  "type", "text", "locale"}; in strings every UTF-16 unit outside printable
  ASCII is written \uXXXX (lower-case hex).

Exit status: 0 done; 1 a function answered an error; 2 a bad option, a
plug-in that cannot be loaded, or an expression that does not check.

--fail-call is a testing option: it makes the N-th host call after the
checks fail.)";

int fail(const std::string& message) {
    std::cerr << "quarn: " << message << '\n';
    return quarn::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "quarn: loads the plug-in in an emulated FileMaker host and evaluates calculations",
        "quarn"};
    app.require_subcommand(1);
    app.footer(kFooter);
    quarn::Options options;

    CLI::App* eval = app.add_subcommand(
        "eval", "Evaluate each EXPR in order, in one plug-in session (init, EXPRs, shutdown)");
    quarn::addCommonOptions(*eval, options);
    eval->add_option("EXPR", options.exprs, "Calculation expressions")->required();
    CLI::App* info =
        app.add_subcommand("info", "The plug-in's strings, registered functions and script steps");
    quarn::addCommonOptions(*info, options);
    CLI::App* repl = app.add_subcommand("repl", "Evaluate one expression per line of input");
    quarn::addCommonOptions(*repl, options);
    for (CLI::App* command : {eval, info, repl}) {
        command->footer(kFooter);
    }

    quarn::useBinaryStdio();
    try {
        std::vector<std::string> args = quarn::utf8Arguments(argc, argv);
        std::reverse(args.begin(), args.end());  // CLI11 takes them last first
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {
            return app.exit(e);
        }
        return fail(e.what());
    }

    try {
        if (options.legacyHost) {
            if (const std::optional<int> status = quarn::switchToLegacyHost(argv)) {
                return *status;
            }
            if (emu::hasOptionalExports()) {
                return fail("--legacy-host: the legacy host library did not load");
            }
        }
        const quarn::Setup setup = quarn::prepare(options);
        if (eval->parsed()) {
            return quarn::runEval(options, setup);
        }
        if (info->parsed()) {
            return quarn::runInfo(options, setup);
        }
        return quarn::runRepl(options, setup);
    } catch (const quarn::OptionError& e) {
        return fail(e.what());
    } catch (const emu::loader::LoadError& e) {
        return fail(std::string("cannot load the plug-in: ") + e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

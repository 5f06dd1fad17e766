#include "cli/options.h"

#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>

#include "cli/text_io.h"
#include "cli/var_file.h"

namespace quarn {
namespace {

template <class T>
bool parseInt(std::string_view s, T& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+') {
        ++first;
    }
    auto [end, ec] = std::from_chars(first, last, out);
    return first != last && ec == std::errc() && end == last;
}

std::pair<std::string, std::string> splitAtEquals(const std::string& given) {
    const size_t eq = given.find('=');
    if (eq == std::string::npos) {
        return {given, std::string()};
    }
    return {given.substr(0, eq), given.substr(eq + 1)};
}

// "$" optional; then letters, digits, "_" or any non-ASCII character.
std::string variableName(const std::string& given, const char* option) {
    const size_t eq = given.find('=');
    if (eq == std::string::npos) {
        throw OptionError(std::string(option) + " " + given +
                          ": expected NAME=" + (std::string(option) == "--var" ? "TEXT" : "PATH"));
    }
    std::string name = given.substr(0, eq);
    if (!name.empty() && name[0] == '$') {
        name.erase(0, 1);
    }
    bool ok = !name.empty();
    for (unsigned char c : name) {
        ok = ok && (std::isalnum(c) || c == '_' || c >= 0x80);
    }
    if (!ok) {
        throw OptionError(std::string(option) + " " + given + ": \"" + given.substr(0, eq) +
                          "\" is not a variable name");
    }
    return name;
}

std::vector<Refusal> parseRefusals(const std::vector<std::string>& givens, const char* option) {
    std::vector<Refusal> out;
    for (const std::string& given : givens) {
        const auto [id, code] = splitAtEquals(given);
        Refusal r;
        const bool hasCode = given.find('=') != std::string::npos;
        if (!parseInt(id, r.id) || (hasCode && !parseInt(code, r.code))) {
            throw OptionError(std::string(option) + " " + given +
                              ": expected ID[=CODE], both 16-bit integers");
        }
        out.push_back(r);
    }
    return out;
}

std::optional<FaultPlan> parseFaultPlan(const std::string& given) {
    if (given.empty()) {
        return std::nullopt;
    }
    const auto [n, code] = splitAtEquals(given);
    FaultPlan plan;
    if (!parseInt(n, plan.n) || plan.n == 0 || given.find('=') == std::string::npos ||
        !parseInt(code, plan.code) || (plan.code != 1 && plan.code != 2)) {
        throw OptionError("--fail-call " + given + ": expected N=CODE with N >= 1 and CODE 1 or 2");
    }
    return plan;
}

emu::calc::Variables readVariables(const Options& options) {
    emu::calc::Variables vars;
    for (const std::string& given : options.vars) {
        const std::string name = variableName(given, "--var");
        vars.set(fromUtf8(name), withReturns(fromUtf8(given.substr(given.find('=') + 1))));
    }
    for (const std::string& given : options.varFiles) {
        const std::string name = variableName(given, "--var-file");
        vars.set(fromUtf8(name), readVarFile(given, given.substr(given.find('=') + 1), std::cerr));
    }
    return vars;
}

}  // namespace

void addCommonOptions(CLI::App& c, Options& o) {
    c.add_option("--plugin", o.plugin,
                 "The plug-in file to load (default: QuarnText.fmx beside quarn)");
    c.add_option("--app-type", o.appType, "Host application type sent with init (default 1)")
        ->check(CLI::Range(0, 255));
    c.add_option("--ext-version", o.extVersion,
                 "Host extension version sent with init (default 57)")
        ->check(CLI::Range(-32768, 32767));
    c.add_option("--host-version", o.hostVersion,
                 "Host version text sent with init (default \"Pro 21.1.1\")");
    c.add_flag("--legacy-host", o.legacyHost,
               "Run on the legacy host library (without the four optional exports)");
    c.add_option(
         "--refuse-registration", o.refuseRegistration,
         "ID[=CODE]: the host answers CODE (default 1) when function or step ID is registered")
        ->allow_extra_args(false);
    c.add_option("--refuse-unregistration", o.refuseUnregistration,
                 "ID[=CODE]: the host answers CODE (default 1) when ID is unregistered")
        ->allow_extra_args(false);
    c.add_option("--locale", o.locale, "Locale of literals and fresh results (default en_US)");
    c.add_option("--var", o.vars,
                 "NAME=TEXT: the variable $NAME (UTF-8; line feeds become returns)")
        ->allow_extra_args(false);
    c.add_option("--var-file", o.varFiles,
                 "NAME=PATH: the variable $NAME from a UTF-8 file (LF and CR LF become returns)")
        ->allow_extra_args(false);
    c.add_flag("--json", o.json, "One JSON object per result and line");
    c.add_flag("--raw", o.raw, "Write result texts exactly (returns stay returns)");
    c.add_option("--fail-call", o.failCall,
                 "N=CODE (testing): the N-th host call after the checks fails with error-record "
                 "code CODE (1 or 2)");
}

Setup prepare(const Options& options) {
    Setup setup;
    setup.refuseRegistration = parseRefusals(options.refuseRegistration, "--refuse-registration");
    setup.refuseUnregistration =
        parseRefusals(options.refuseUnregistration, "--refuse-unregistration");
    setup.failCall = parseFaultPlan(options.failCall);
    setup.variables = readVariables(options);
    return setup;
}

}  // namespace quarn

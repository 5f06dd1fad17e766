// The engine behind FM_ExprEnv_Evaluate: compile the plug-in's expression in
// the calling environment (registered functions allowed, no variables) and
// run it.  Stateless apart from the session locale, so any number of threads
// may evaluate at once.
#include <mutex>
#include <string>
#include <utility>

#include "emulator/calc/calc.h"
#include "emulator/emulator.h"

namespace emu::calc {
namespace {

std::mutex& localeMutex() {
    static std::mutex m;
    return m;
}

std::string& localeSlot() {
    static std::string tag = "en_US";
    return tag;
}

// Writes a value into the plug-in's data value; its `set` mark stays as is
// (that mark records what the plug-in did).
void assign(FMData& target, FMData&& value) {
    target.type = value.type;
    target.text = std::move(value.text);
    target.number = value.number;
    target.numberPending = value.numberPending;
    target.locale = std::move(value.locale);
}

void invalidate(FMData& target) {
    target.type = emu::kTypeInvalid;
    target.text.units.clear();
    target.number = FMFixPt{};
}

class Engine final : public Evaluator {
public:
    fmx_errcode evaluate(const FMExprEnv& env, std::u16string_view expression,
                         FMData& result) override {
        Program program;
        SyntaxError error;
        if (!compile(expression, nullptr, program, error)) {
            invalidate(result);
            return error.code;
        }
        RunContext context;
        context.env = &env;
        context.locale = sessionLocale();
        Outcome outcome = run(program, context);
        if (outcome.error != 0) {
            invalidate(result);
            return outcome.error;
        }
        assign(result, std::move(outcome.value));
        return 0;
    }
};

Engine& engine() {
    static Engine instance;
    return instance;
}

// Installed as the library loads, so FM_ExprEnv_Evaluate works for every
// program that links the library.
[[maybe_unused]] const bool installedAtLoad = (installEvaluator(), true);

}  // namespace

void setSessionLocale(std::string localeTag) {
    std::lock_guard lock(localeMutex());
    localeSlot() = std::move(localeTag);
}

std::string sessionLocale() {
    std::lock_guard lock(localeMutex());
    return localeSlot();
}

void installEvaluator() {
    setEvaluator(&engine());
}

}  // namespace emu::calc

#include "emulator/calc/checker.h"

#include <string>
#include <vector>

#include "emulator/calc/moments.h"
#include "emulator/emulator.h"

namespace emu::calc {
namespace {

struct BuiltinInfo {
    std::u16string_view folded;
    Builtin builtin;
    int minArgs;
    int maxArgs;
};

constexpr BuiltinInfo kBuiltins[] = {
    {u"char", Builtin::Char, 1, 1},
    {u"length", Builtin::Length, 1, 1},
    {u"withlocale", Builtin::WithLocale, 2, 2},
    {u"performscriptstep", Builtin::PerformScriptStep, 1, 2},
    {u"date", Builtin::Date, 3, 3},
    {u"time", Builtin::Time, 3, 3},
    {u"timestamp", Builtin::Timestamp, 2, 2},
    {u"get", Builtin::Get, 1, 1},
};

// Get takes a name, not a value: one this host can answer.
bool checkGet(Node& call, SyntaxError& error) {
    const Node& arg = *call.args[0];
    const GetName name =
        arg.kind == NodeKind::Call && arg.args.empty() ? getNameOf(arg.text) : GetName::None;
    if (name == GetName::None) {
        error = {arg.offset, kCalcErrNotFound,
                 "Get takes CurrentDate, CurrentTime or CurrentTimestamp"};
        return false;
    }
    call.functionId = static_cast<int16_t>(name);
    return true;
}

bool admits(int minArgs, int maxArgs, size_t count) {
    // A negative maximum admits any number of arguments from the minimum on.
    return static_cast<int64_t>(count) >= minArgs &&
           (maxArgs < 0 || static_cast<int64_t>(count) <= maxArgs);
}

std::string range(int minArgs, int maxArgs) {
    if (maxArgs < 0) {
        return "at least " + std::to_string(minArgs);
    }
    if (minArgs == maxArgs) {
        return std::to_string(minArgs);
    }
    if (maxArgs == minArgs + 1) {
        return std::to_string(minArgs) + " or " + std::to_string(maxArgs);
    }
    return std::to_string(minArgs) + " to " + std::to_string(maxArgs);
}

std::string plural(size_t n) {
    return n == 1 ? " argument" : " arguments";
}

bool wrongCount(const Node& call, std::vector<std::pair<int, int>> ranges, SyntaxError& error) {
    const size_t given = call.args.size();
    std::string takes;
    bool tooFew = true;
    for (size_t i = 0; i < ranges.size(); ++i) {
        takes += (i == 0 ? "" : " or ") + range(ranges[i].first, ranges[i].second);
        if (static_cast<int64_t>(given) > ranges[i].first) {
            tooFew = false;
        }
    }
    error = {call.offset, tooFew ? kCalcErrTooFewArgs : kCalcErrTooManyArgs,
             "\"" + encodeUtf8(call.text) + "\" takes " + takes + plural(2) + ", not " +
                 std::to_string(given)};
    return false;
}

bool checkCall(Node& call, SyntaxError& error) {
    const std::u16string folded = foldCase(call.text);
    for (const BuiltinInfo& b : kBuiltins) {
        if (folded == b.folded) {
            if (!admits(b.minArgs, b.maxArgs, call.args.size())) {
                return wrongCount(call, {{b.minArgs, b.maxArgs}}, error);
            }
            call.builtin = b.builtin;
            return b.builtin != Builtin::Get || checkGet(call, error);
        }
    }
    const std::vector<FunctionEntry> entries = findFunctions(call.text);
    if (entries.empty()) {
        error = {call.offset, kCalcErrNotFound,
                 "unknown function \"" + encodeUtf8(call.text) + "\""};
        return false;
    }
    std::vector<std::pair<int, int>> ranges;
    for (const FunctionEntry& f : entries) {
        if (admits(f.minArgs, f.maxArgs, call.args.size())) {
            call.callback = f.callback;
            call.functionId = f.id;
            return true;
        }
        ranges.emplace_back(f.minArgs, f.maxArgs);
    }
    return wrongCount(call, std::move(ranges), error);
}

}  // namespace

bool check(Node& node, const Variables* variables, SyntaxError& error) {
    // The node before its operands, so the leftmost problem is the one reported.
    if (node.kind == NodeKind::Call && !checkCall(node, error)) {
        return false;
    }
    if (node.builtin == Builtin::Get) {
        return true;  // its argument is a name, checked with the call
    }
    if (node.kind == NodeKind::Variable) {
        if (variables == nullptr) {
            error = {node.offset, kCalcErrGeneric, "variables are not available here"};
            return false;
        }
        if (variables->find(node.text) == nullptr) {
            error = {node.offset, kCalcErrNotFound,
                     "unknown variable \"$" + encodeUtf8(node.text) + "\""};
            return false;
        }
        node.text = foldCase(node.text);
    }
    for (auto& arg : node.args) {
        if (!check(*arg, variables, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace emu::calc

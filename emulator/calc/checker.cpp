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
    {u"char", Builtin::kChar, 1, 1},
    {u"length", Builtin::kLength, 1, 1},
    {u"withlocale", Builtin::kWithLocale, 2, 2},
    {u"performscriptstep", Builtin::kPerformScriptStep, 1, 2},
    {u"date", Builtin::kDate, 3, 3},
    {u"time", Builtin::kTime, 3, 3},
    {u"timestamp", Builtin::kTimestamp, 2, 2},
    {u"get", Builtin::kGet, 1, 1},
};

// Get takes a name, not a value: one this host can answer.
bool CheckGet(Node& call, SyntaxError& error) {
    const Node& arg = *call.args[0];
    const GetName name =
        arg.kind == NodeKind::kCall && arg.args.empty() ? GetNameOf(arg.text) : GetName::kNone;
    if (name == GetName::kNone) {
        error = {arg.offset, kCalcErrNotFound,
                 "Get takes CurrentDate, CurrentTime or CurrentTimestamp"};
        return false;
    }
    call.functionId = static_cast<int16_t>(name);
    return true;
}

bool Admits(int minArgs, int maxArgs, size_t count) {
    // A negative maximum admits any number of arguments from the minimum on.
    return static_cast<int64_t>(count) >= minArgs &&
           (maxArgs < 0 || static_cast<int64_t>(count) <= maxArgs);
}

std::string Range(int minArgs, int maxArgs) {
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

std::string Plural(size_t n) {
    return n == 1 ? " argument" : " arguments";
}

bool WrongCount(const Node& call, std::vector<std::pair<int, int>> ranges, SyntaxError& error) {
    const size_t given = call.args.size();
    std::string takes;
    bool tooFew = true;
    for (size_t i = 0; i < ranges.size(); ++i) {
        takes += (i == 0 ? "" : " or ") + Range(ranges[i].first, ranges[i].second);
        if (static_cast<int64_t>(given) > ranges[i].first) {
            tooFew = false;
        }
    }
    error = {call.offset, tooFew ? kCalcErrTooFewArgs : kCalcErrTooManyArgs,
             "\"" + EncodeUtf8(call.text) + "\" takes " + takes + Plural(2) + ", not " +
                 std::to_string(given)};
    return false;
}

bool CheckCall(Node& call, SyntaxError& error) {
    const std::u16string folded = FoldCase(call.text);
    for (const BuiltinInfo& b : kBuiltins) {
        if (folded == b.folded) {
            if (!Admits(b.minArgs, b.maxArgs, call.args.size())) {
                return WrongCount(call, {{b.minArgs, b.maxArgs}}, error);
            }
            call.builtin = b.builtin;
            return b.builtin != Builtin::kGet || CheckGet(call, error);
        }
    }
    const std::vector<FunctionEntry> entries = FindFunctions(call.text);
    if (entries.empty()) {
        error = {call.offset, kCalcErrNotFound,
                 "unknown function \"" + EncodeUtf8(call.text) + "\""};
        return false;
    }
    std::vector<std::pair<int, int>> ranges;
    for (const FunctionEntry& f : entries) {
        if (Admits(f.minArgs, f.maxArgs, call.args.size())) {
            call.callback = f.callback;
            call.functionId = f.id;
            return true;
        }
        ranges.emplace_back(f.minArgs, f.maxArgs);
    }
    return WrongCount(call, std::move(ranges), error);
}

}  // namespace

bool Check(Node& node, const Variables* variables, SyntaxError& error) {
    // The node before its operands, so the leftmost problem is the one reported.
    if (node.kind == NodeKind::kCall && !CheckCall(node, error)) {
        return false;
    }
    if (node.builtin == Builtin::kGet) {
        return true;  // its argument is a name, checked with the call
    }
    if (node.kind == NodeKind::kVariable) {
        if (variables == nullptr) {
            error = {node.offset, kCalcErrGeneric, "variables are not available here"};
            return false;
        }
        if (variables->Find(node.text) == nullptr) {
            error = {node.offset, kCalcErrNotFound,
                     "unknown variable \"$" + EncodeUtf8(node.text) + "\""};
            return false;
        }
        node.text = FoldCase(node.text);
    }
    for (auto& arg : node.args) {
        if (!Check(*arg, variables, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace emu::calc

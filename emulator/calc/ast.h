// The syntax tree of a compiled expression.  A chain of one operator level
// ("a & b & c", "a < b = c") is one node with all its operands, so the depth
// of the tree grows with nesting (parentheses, calls), never with the length
// of a chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator/objects.h"

namespace emu::calc {

enum class NodeKind { kText, kNumber, kReturn, kVariable, kNegate, kConcat, kCompare, kCall };

enum class Comparison : uint8_t { kLess, kGreater, kEqual };

enum class Builtin {
    kNone,
    kChar,
    kLength,
    kWithLocale,
    kPerformScriptStep,
    kDate,
    kTime,
    kTimestamp,
    kGet
};

struct Node {
    NodeKind kind = NodeKind::kText;
    size_t offset = 0;  // first unit in the source, for messages
    // Text: the literal; Variable: the folded name; Call: the name as written.
    std::u16string text;
    FMFixPt number;  // Number
    // Negate: the operand; Concat, Compare: the operands, left to right (at
    // least two); Call: the arguments.
    std::vector<std::unique_ptr<Node>> args;
    // Compare: the operator between args[i] and args[i + 1].
    std::vector<Comparison> comparisons;

    // Call, resolved by the checker: a built-in or a plug-in function (for
    // Get, functionId holds the GetName of its argument).
    Builtin builtin = Builtin::kNone;
    fmx_ExtPluginType callback = nullptr;
    int16_t functionId = 0;
};

}  // namespace emu::calc

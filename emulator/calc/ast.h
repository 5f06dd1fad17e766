// The syntax tree of a compiled expression.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "emulator/objects.h"

namespace emu::calc {

enum class NodeKind { Text, Number, Return, Variable, Negate, Concat, Less, Greater, Equal, Call };

enum class Builtin { None, Char, Length, WithLocale, PerformScriptStep };

struct Node {
    NodeKind kind = NodeKind::Text;
    size_t offset = 0;  // first unit in the source, for messages
    // Text: the literal; Variable: the folded name; Call: the name as written.
    std::u16string text;
    FMFixPt number;                           // Number
    std::vector<std::unique_ptr<Node>> args;  // operands or call arguments

    // Call, resolved by the checker: a built-in or a plug-in function.
    Builtin builtin = Builtin::None;
    fmx_ExtPluginType callback = nullptr;
    int16_t functionId = 0;
};

}  // namespace emu::calc

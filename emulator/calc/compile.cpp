#include <utility>
#include <vector>

#include "emulator/calc/ast.h"
#include "emulator/calc/calc.h"
#include "emulator/calc/checker.h"
#include "emulator/calc/parser.h"
#include "emulator/emulator.h"

namespace emu::calc {

void Variables::Set(std::u16string_view name, std::u16string value) {
    values_[FoldCase(name)] = Value{std::move(value), 0, std::nullopt};
}

void Variables::SetValue(std::u16string_view name, FMData value) {
    std::u16string text = TextOf(value);
    values_[FoldCase(name)] = Value{std::move(text), 0, std::move(value)};
}

const FMData* Variables::WholeValue(std::u16string_view name) const {
    const auto it = values_.find(FoldCase(name));
    return it == values_.end() || !it->second.data ? nullptr : &*it->second.data;
}

const std::u16string* Variables::Find(std::u16string_view name) const {
    const auto it = values_.find(FoldCase(name));
    return it == values_.end() ? nullptr : &it->second.text;
}

void Variables::ExpectReadings(const Program& program) const {
    if (!program.Valid()) {
        return;
    }
    // Without recursion: expressions may nest deeply.
    std::vector<const Node*> pending{&program.Root()};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node->kind == NodeKind::kVariable) {
            if (const auto it = values_.find(FoldCase(node->text)); it != values_.end()) {
                ++it->second.expected;
            }
        }
        for (const auto& arg : node->args) {
            pending.push_back(arg.get());
        }
    }
}

std::u16string Variables::Read(std::u16string_view name) const {
    const auto it = values_.find(FoldCase(name));
    if (it == values_.end()) {
        return {};
    }
    Value& value = it->second;
    if (value.expected == 1) {
        value.expected = 0;
        return std::move(value.text);
    }
    if (value.expected > 1) {
        --value.expected;
    }
    return value.text;
}

Program::Program() = default;
Program::Program(std::unique_ptr<Node> root) : root_(std::move(root)) {}
Program::~Program() = default;
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;

bool Compile(std::u16string_view source, const Variables* variables, Program& out,
             SyntaxError& error) {
    std::unique_ptr<Node> root = Parse(source, error);
    if (root == nullptr || !Check(*root, variables, error)) {
        return false;
    }
    out = Program(std::move(root));
    return true;
}

}  // namespace emu::calc

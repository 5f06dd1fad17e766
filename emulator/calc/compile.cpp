#include <utility>

#include "emulator/calc/ast.h"
#include "emulator/calc/calc.h"
#include "emulator/calc/checker.h"
#include "emulator/calc/parser.h"
#include "emulator/emulator.h"

namespace emu::calc {

void Variables::set(std::u16string_view name, std::u16string value) {
    values_[foldCase(name)] = std::move(value);
}

const std::u16string* Variables::find(std::u16string_view name) const {
    const auto it = values_.find(foldCase(name));
    return it == values_.end() ? nullptr : &it->second;
}

Program::Program() = default;
Program::Program(std::unique_ptr<Node> root) : root_(std::move(root)) {}
Program::~Program() = default;
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;

bool compile(std::u16string_view source, const Variables* variables, Program& out,
             SyntaxError& error) {
    std::unique_ptr<Node> root = parse(source, error);
    if (root == nullptr || !check(*root, variables, error)) {
        return false;
    }
    out = Program(std::move(root));
    return true;
}

}  // namespace emu::calc

#include "emulator/calc/parser.h"

#include <string>

#include "emulator/emulator.h"

namespace emu::calc {
namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 256;

class Parser {
public:
    Parser(std::u16string_view source, SyntaxError& error)
        : src_(source), lexer_(source), error_(error) {}

    std::unique_ptr<Node> parseAll() {
        if (!advance()) {
            return nullptr;
        }
        auto root = parseComparison();
        if (root == nullptr) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::End) {
            const int16_t code =
                tok_.kind == TokenKind::RParen ? kCalcErrUnbalancedParen : kCalcErrNotFound;
            return fail(code, "unexpected " + describe(tok_) + " after a complete expression");
        }
        return root;
    }

private:
    bool advance() { return lexer_.next(tok_, error_); }

    std::unique_ptr<Node> fail(int16_t code, std::string message) {
        error_ = {tok_.offset, code, std::move(message)};
        return nullptr;
    }

    std::string describe(const Token& t) const {
        switch (t.kind) {
            case TokenKind::End:
                return "end of the expression";
            case TokenKind::Text:
                return "text literal";
            case TokenKind::Number:
                return "number " + encodeUtf8(t.text);
            case TokenKind::Name:
                return "name \"" + encodeUtf8(t.text) + "\"";
            case TokenKind::Variable:
                return "variable \"$" + encodeUtf8(t.text) + "\"";
            default:
                return "\"" + encodeUtf8(src_.substr(t.offset, 1)) + "\"";
        }
    }

    std::unique_ptr<Node> make(NodeKind kind, size_t offset) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->offset = offset;
        return n;
    }

    std::unique_ptr<Node> binary(NodeKind kind, size_t offset, std::unique_ptr<Node> left,
                                 std::unique_ptr<Node> right) {
        auto n = make(kind, offset);
        n->args.push_back(std::move(left));
        n->args.push_back(std::move(right));
        return n;
    }

    std::unique_ptr<Node> parseComparison() {
        if (++depth_ > kMaxDepth) {
            return fail(kCalcErrGeneric, "expression nested too deeply");
        }
        auto left = parseConcat();
        while (left != nullptr) {
            NodeKind kind;
            if (tok_.kind == TokenKind::Less) {
                kind = NodeKind::Less;
            } else if (tok_.kind == TokenKind::Greater) {
                kind = NodeKind::Greater;
            } else if (tok_.kind == TokenKind::Equal) {
                kind = NodeKind::Equal;
            } else {
                break;
            }
            const size_t at = tok_.offset;
            if (!advance()) {
                return nullptr;
            }
            auto right = parseConcat();
            if (right == nullptr) {
                return nullptr;
            }
            left = binary(kind, at, std::move(left), std::move(right));
        }
        --depth_;
        return left;
    }

    std::unique_ptr<Node> parseConcat() {
        auto left = parseUnary();
        while (left != nullptr && tok_.kind == TokenKind::Ampersand) {
            const size_t at = tok_.offset;
            if (!advance()) {
                return nullptr;
            }
            auto right = parseUnary();
            if (right == nullptr) {
                return nullptr;
            }
            left = binary(NodeKind::Concat, at, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<Node> parseUnary() {
        if (tok_.kind != TokenKind::Minus) {
            return parsePrimary();
        }
        if (++depth_ > kMaxDepth) {
            return fail(kCalcErrGeneric, "expression nested too deeply");
        }
        auto n = make(NodeKind::Negate, tok_.offset);
        if (!advance()) {
            return nullptr;
        }
        auto operand = parseUnary();
        if (operand == nullptr) {
            return nullptr;
        }
        --depth_;
        n->args.push_back(std::move(operand));
        return n;
    }

    std::unique_ptr<Node> parsePrimary() {
        std::unique_ptr<Node> n;
        switch (tok_.kind) {
            case TokenKind::Text:
                n = make(NodeKind::Text, tok_.offset);
                n->text = std::move(tok_.text);
                break;
            case TokenKind::Number:
                n = make(NodeKind::Number, tok_.offset);
                n->number = tok_.number;
                break;
            case TokenKind::Pilcrow:
                n = make(NodeKind::Return, tok_.offset);
                n->text.assign(1, u'\r');
                break;
            case TokenKind::Variable:
                n = make(NodeKind::Variable, tok_.offset);
                n->text = std::move(tok_.text);
                break;
            case TokenKind::Name:
                return parseCall();
            case TokenKind::LParen:
                return parseGroup();
            case TokenKind::End:
                return fail(kCalcErrUnexpectedEnd, "the expression ends where a value is expected");
            default:
                return fail(kCalcErrValueExpected,
                            "a value is expected here, not " + describe(tok_));
        }
        if (!advance()) {
            return nullptr;
        }
        return n;
    }

    std::unique_ptr<Node> parseGroup() {
        const size_t open = tok_.offset;
        if (!advance()) {
            return nullptr;
        }
        auto inner = parseComparison();
        if (inner == nullptr) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::RParen) {
            return unclosed(open);
        }
        if (!advance()) {
            return nullptr;
        }
        return inner;
    }

    // A name alone is a call without arguments; "Name ( )" is one too.
    std::unique_ptr<Node> parseCall() {
        auto n = make(NodeKind::Call, tok_.offset);
        n->text = std::move(tok_.text);
        if (!advance()) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::LParen) {
            return n;
        }
        const size_t open = tok_.offset;
        if (!advance()) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::RParen) {
            while (true) {
                auto arg = parseComparison();
                if (arg == nullptr) {
                    return nullptr;
                }
                n->args.push_back(std::move(arg));
                if (tok_.kind != TokenKind::Semicolon) {
                    break;
                }
                if (!advance()) {
                    return nullptr;
                }
            }
            if (tok_.kind != TokenKind::RParen) {
                return unclosed(open);
            }
        }
        if (!advance()) {
            return nullptr;
        }
        return n;
    }

    std::unique_ptr<Node> unclosed(size_t open) {
        if (tok_.kind == TokenKind::End) {
            error_ = {open, kCalcErrUnbalancedParen, "\"(\" without its \")\""};
            return nullptr;
        }
        return fail(kCalcErrUnbalancedParen, "\")\" or \";\" expected, not " + describe(tok_));
    }

    std::u16string_view src_;
    Lexer lexer_;
    SyntaxError& error_;
    Token tok_;
    int depth_ = 0;
};

}  // namespace

std::unique_ptr<Node> parse(std::u16string_view source, SyntaxError& error) {
    return Parser(source, error).parseAll();
}

}  // namespace emu::calc

#include "emulator/calc/parser.h"

#include <string>

#include "emulator/calc/calc.h"
#include "emulator/emulator.h"

namespace emu::calc {
namespace {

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

    // comparison := concat { ("<" | ">" | "=") concat }, left to right, as one
    // Compare node.
    std::unique_ptr<Node> parseComparison() {
        auto first = parseConcat();
        if (first == nullptr || !isComparison(tok_.kind)) {
            return first;
        }
        auto chain = make(NodeKind::Compare, tok_.offset);
        chain->args.push_back(std::move(first));
        while (isComparison(tok_.kind)) {
            chain->comparisons.push_back(comparisonOf(tok_.kind));
            if (!advance()) {
                return nullptr;
            }
            auto operand = parseConcat();
            if (operand == nullptr) {
                return nullptr;
            }
            chain->args.push_back(std::move(operand));
        }
        return chain;
    }

    // At a "(" that opens a group or a call's arguments: one level deeper.
    // The only recursion of the parser goes through here, so its depth is
    // bounded.
    bool enterLevel() {
        if (depth_ >= kMaxNesting) {
            fail(kCalcErrGeneric, "expression too deep: more than " + std::to_string(kMaxNesting) +
                                      " levels of parentheses and calls");
            return false;
        }
        ++depth_;
        return true;
    }

    static bool isComparison(TokenKind kind) {
        return kind == TokenKind::Less || kind == TokenKind::Greater || kind == TokenKind::Equal;
    }

    static Comparison comparisonOf(TokenKind kind) {
        return kind == TokenKind::Less
                   ? Comparison::Less
                   : (kind == TokenKind::Greater ? Comparison::Greater : Comparison::Equal);
    }

    // concat := unary { "&" unary }, as one Concat node.
    std::unique_ptr<Node> parseConcat() {
        auto first = parseUnary();
        if (first == nullptr || tok_.kind != TokenKind::Ampersand) {
            return first;
        }
        auto chain = make(NodeKind::Concat, tok_.offset);
        chain->args.push_back(std::move(first));
        while (tok_.kind == TokenKind::Ampersand) {
            if (!advance()) {
                return nullptr;
            }
            auto operand = parseUnary();
            if (operand == nullptr) {
                return nullptr;
            }
            chain->args.push_back(std::move(operand));
        }
        return chain;
    }

    // unary := { "-" } primary.  Minus signs are counted rather than nested:
    // an odd count negates the number of the operand, an even one (at least
    // two) gives that number unchanged, as negating twice would.
    std::unique_ptr<Node> parseUnary() {
        const size_t at = tok_.offset;
        size_t minuses = 0;
        while (tok_.kind == TokenKind::Minus) {
            ++minuses;
            if (!advance()) {
                return nullptr;
            }
        }
        auto operand = parsePrimary();
        if (operand == nullptr || minuses == 0) {
            return operand;
        }
        for (size_t i = 0; i < (minuses % 2 == 1 ? 1 : 2); ++i) {
            auto negate = make(NodeKind::Negate, at);
            negate->args.push_back(std::move(operand));
            operand = std::move(negate);
        }
        return operand;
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
        if (!enterLevel() || !advance()) {
            return nullptr;
        }
        auto inner = parseComparison();
        if (inner == nullptr) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::RParen) {
            return unclosed(open);
        }
        --depth_;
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
        if (!enterLevel() || !advance()) {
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
        --depth_;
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
    int depth_ = 1;  // the whole expression is the first level
};

}  // namespace

std::unique_ptr<Node> parse(std::u16string_view source, SyntaxError& error) {
    return Parser(source, error).parseAll();
}

}  // namespace emu::calc

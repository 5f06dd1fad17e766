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

    std::unique_ptr<Node> ParseAll() {
        if (!Advance()) {
            return nullptr;
        }
        auto root = ParseComparison();
        if (root == nullptr) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::kEnd) {
            const int16_t code =
                tok_.kind == TokenKind::kRParen ? kCalcErrUnbalancedParen : kCalcErrNotFound;
            return Fail(code, "unexpected " + Describe(tok_) + " after a complete expression");
        }
        return root;
    }

private:
    bool Advance() { return lexer_.Next(tok_, error_); }

    std::unique_ptr<Node> Fail(int16_t code, std::string message) {
        error_ = {tok_.offset, code, std::move(message)};
        return nullptr;
    }

    std::string Describe(const Token& t) const {
        switch (t.kind) {
            case TokenKind::kEnd:
                return "end of the expression";
            case TokenKind::kText:
                return "text literal";
            case TokenKind::kNumber:
                return "number " + EncodeUtf8(t.text);
            case TokenKind::kName:
                return "name \"" + EncodeUtf8(t.text) + "\"";
            case TokenKind::kVariable:
                return "variable \"$" + EncodeUtf8(t.text) + "\"";
            default:
                return "\"" + EncodeUtf8(src_.substr(t.offset, 1)) + "\"";
        }
    }

    std::unique_ptr<Node> Make(NodeKind kind, size_t offset) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->offset = offset;
        return n;
    }

    // comparison := concat { ("<" | ">" | "=") concat }, left to right, as one
    // Compare node.
    std::unique_ptr<Node> ParseComparison() {
        auto first = ParseConcat();
        if (first == nullptr || !IsComparison(tok_.kind)) {
            return first;
        }
        auto chain = Make(NodeKind::kCompare, tok_.offset);
        chain->args.push_back(std::move(first));
        while (IsComparison(tok_.kind)) {
            chain->comparisons.push_back(ComparisonOf(tok_.kind));
            if (!Advance()) {
                return nullptr;
            }
            auto operand = ParseConcat();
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
    bool EnterLevel() {
        if (depth_ >= kMaxNesting) {
            Fail(kCalcErrGeneric, "expression too deep: more than " + std::to_string(kMaxNesting) +
                                      " levels of parentheses and calls");
            return false;
        }
        ++depth_;
        return true;
    }

    static bool IsComparison(TokenKind kind) {
        return kind == TokenKind::kLess || kind == TokenKind::kGreater || kind == TokenKind::kEqual;
    }

    static Comparison ComparisonOf(TokenKind kind) {
        return kind == TokenKind::kLess
                   ? Comparison::kLess
                   : (kind == TokenKind::kGreater ? Comparison::kGreater : Comparison::kEqual);
    }

    // concat := unary { "&" unary }, as one Concat node.
    std::unique_ptr<Node> ParseConcat() {
        auto first = ParseUnary();
        if (first == nullptr || tok_.kind != TokenKind::kAmpersand) {
            return first;
        }
        auto chain = Make(NodeKind::kConcat, tok_.offset);
        chain->args.push_back(std::move(first));
        while (tok_.kind == TokenKind::kAmpersand) {
            if (!Advance()) {
                return nullptr;
            }
            auto operand = ParseUnary();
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
    std::unique_ptr<Node> ParseUnary() {
        const size_t at = tok_.offset;
        size_t minuses = 0;
        while (tok_.kind == TokenKind::kMinus) {
            ++minuses;
            if (!Advance()) {
                return nullptr;
            }
        }
        auto operand = ParsePrimary();
        if (operand == nullptr || minuses == 0) {
            return operand;
        }
        for (size_t i = 0; i < (minuses % 2 == 1 ? 1 : 2); ++i) {
            auto negate = Make(NodeKind::kNegate, at);
            negate->args.push_back(std::move(operand));
            operand = std::move(negate);
        }
        return operand;
    }

    std::unique_ptr<Node> ParsePrimary() {
        std::unique_ptr<Node> n;
        switch (tok_.kind) {
            case TokenKind::kText:
                n = Make(NodeKind::kText, tok_.offset);
                n->text = std::move(tok_.text);
                break;
            case TokenKind::kNumber:
                n = Make(NodeKind::kNumber, tok_.offset);
                n->number = tok_.number;
                break;
            case TokenKind::kPilcrow:
                n = Make(NodeKind::kReturn, tok_.offset);
                n->text.assign(1, u'\r');
                break;
            case TokenKind::kVariable:
                n = Make(NodeKind::kVariable, tok_.offset);
                n->text = std::move(tok_.text);
                break;
            case TokenKind::kName:
                return ParseCall();
            case TokenKind::kLParen:
                return ParseGroup();
            case TokenKind::kEnd:
                return Fail(kCalcErrUnexpectedEnd, "the expression ends where a value is expected");
            default:
                return Fail(kCalcErrValueExpected,
                            "a value is expected here, not " + Describe(tok_));
        }
        if (!Advance()) {
            return nullptr;
        }
        return n;
    }

    std::unique_ptr<Node> ParseGroup() {
        const size_t open = tok_.offset;
        if (!EnterLevel() || !Advance()) {
            return nullptr;
        }
        auto inner = ParseComparison();
        if (inner == nullptr) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::kRParen) {
            return Unclosed(open);
        }
        --depth_;
        if (!Advance()) {
            return nullptr;
        }
        return inner;
    }

    // A name alone is a call without arguments; "Name ( )" is one too.
    std::unique_ptr<Node> ParseCall() {
        auto n = Make(NodeKind::kCall, tok_.offset);
        n->text = std::move(tok_.text);
        if (!Advance()) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::kLParen) {
            return n;
        }
        const size_t open = tok_.offset;
        if (!EnterLevel() || !Advance()) {
            return nullptr;
        }
        if (tok_.kind != TokenKind::kRParen) {
            while (true) {
                auto arg = ParseComparison();
                if (arg == nullptr) {
                    return nullptr;
                }
                n->args.push_back(std::move(arg));
                if (tok_.kind != TokenKind::kSemicolon) {
                    break;
                }
                if (!Advance()) {
                    return nullptr;
                }
            }
            if (tok_.kind != TokenKind::kRParen) {
                return Unclosed(open);
            }
        }
        --depth_;
        if (!Advance()) {
            return nullptr;
        }
        return n;
    }

    std::unique_ptr<Node> Unclosed(size_t open) {
        if (tok_.kind == TokenKind::kEnd) {
            error_ = {open, kCalcErrUnbalancedParen, "\"(\" without its \")\""};
            return nullptr;
        }
        return Fail(kCalcErrUnbalancedParen, "\")\" or \";\" expected, not " + Describe(tok_));
    }

    std::u16string_view src_;
    Lexer lexer_;
    SyntaxError& error_;
    Token tok_;
    int depth_ = 1;  // the whole expression is the first level
};

}  // namespace

std::unique_ptr<Node> Parse(std::u16string_view source, SyntaxError& error) {
    return Parser(source, error).ParseAll();
}

}  // namespace emu::calc

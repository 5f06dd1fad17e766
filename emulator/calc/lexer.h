// Tokens of the calculation language.  The lexer works on UTF-16 code units
// and records each token's unit offset so that messages can name a column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "emulator/objects.h"

namespace emu::calc {

enum class TokenKind {
    kEnd,
    kText,      // "..." with its escapes already applied
    kNumber,    // 12, 3.5, .5
    kName,      // function name
    kVariable,  // $name (the text holds the name without "$")
    kPilcrow,   // ¶ outside a literal: the return
    kLParen,
    kRParen,
    kSemicolon,
    kAmpersand,
    kLess,
    kGreater,
    kEqual,
    kMinus,
    kInvalid,  // a character the language does not know
};

struct Token {
    TokenKind kind = TokenKind::kEnd;
    size_t offset = 0;    // first unit of the token in the source
    std::u16string text;  // Text: the decoded literal; Name/Variable: the name
    FMFixPt number;       // Number
};

// The host's error codes for calculation syntax errors (answered by
// FM_ExprEnv_Evaluate, carried in diagnostics).
enum : int16_t {
    kCalcErrGeneric = 1200,
    kCalcErrTooFewArgs = 1201,
    kCalcErrTooManyArgs = 1202,
    kCalcErrUnexpectedEnd = 1203,
    kCalcErrValueExpected = 1204,
    kCalcErrUnterminatedText = 1206,
    kCalcErrUnbalancedParen = 1207,
    kCalcErrNotFound = 1208,
};

// A problem found while reading or checking an expression.
struct SyntaxError {
    size_t offset = 0;  // unit offset in the source
    int16_t code = kCalcErrGeneric;
    std::string message;  // UTF-8, without position
};

class EMU_API Lexer {
public:
    explicit Lexer(std::u16string_view source) : src_(source) {}
    // Reads the next token into `out`; false (with `error` filled) when the
    // source holds something that cannot be a token.
    bool Next(Token& out, SyntaxError& error);

private:
    bool ReadText(Token& out, SyntaxError& error);
    bool ReadNumber(Token& out, SyntaxError& error);
    void ReadName(Token& out);

    std::u16string_view src_;
    size_t pos_ = 0;
};

// 1-based column of a unit offset, counting code points (a surrogate pair
// is one column).
EMU_API size_t ColumnOf(std::u16string_view source, size_t offset);

}  // namespace emu::calc

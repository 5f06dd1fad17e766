// Runs a compiled expression.  Values are host data values (text or number
// with a locale); plug-in calls go through their registered callback.
#include <string>
#include <utility>
#include <vector>

#include "emulator/calc/ast.h"
#include "emulator/calc/calc.h"
#include "emulator/calc/call.h"
#include "emulator/calc/moments.h"
#include "emulator/emulator.h"
#include "unicode_text/utf16.h"

namespace emu::calc {
namespace {

constexpr int64_t kMaxCodePoint = 0x10FFFF;

std::u16string asciiToUnits(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

bool holds(Comparison comparison, int order) {
    switch (comparison) {
        case Comparison::Less:
            return order < 0;
        case Comparison::Greater:
            return order > 0;
        case Comparison::Equal:
            break;
    }
    return order == 0;
}

// The length of textOf(v), without the copy.
size_t lengthOf(const FMData& v) {
    return v.type == emu::kTypeText ? v.text.units.size() : textOf(v).size();
}

// A number, a date, a time or a timestamp: compared and used by its number.
bool hasNumber(const FMData& v) {
    return v.type == emu::kTypeNumber || isMoment(v);
}

FMFixPt numberOf(const FMData& v) {
    return hasNumber(v) ? v.number : fixFromText(v.text.units);
}

class Evaluation {
public:
    Evaluation(const RunContext& ctx, Outcome& out) : ctx_(ctx), out_(out) {}

    // False when a call failed; `out_` then holds the failure.
    bool eval(const Node& n, FMData& v) {
        switch (n.kind) {
            case NodeKind::Text:
            case NodeKind::Return:
                v = makeText(n.text, ctx_.locale);
                return true;
            case NodeKind::Number:
                v = makeNumber(n.number, ctx_.locale);
                return true;
            case NodeKind::Variable:
                if (const FMData* whole =
                        ctx_.variables != nullptr ? ctx_.variables->value(n.text) : nullptr) {
                    v = *whole;
                    return true;
                }
                v = makeText(
                    ctx_.variables != nullptr ? ctx_.variables->read(n.text) : std::u16string(),
                    ctx_.locale);
                return true;
            case NodeKind::Negate: {
                if (!eval(*n.args[0], v)) {
                    return false;
                }
                FMFixPt x = numberOf(v);
                x.raw = -x.raw;
                v = makeNumber(x, ctx_.locale);
                return true;
            }
            case NodeKind::Concat:
                return concat(n, v);
            case NodeKind::Compare:
                return compare(n, v);
            case NodeKind::Call:
                return call(n, v);
        }
        return true;
    }

private:
    // The operands' texts joined, in the first operand's locale.
    bool concat(const Node& n, FMData& v) {
        if (!eval(*n.args[0], v)) {
            return false;
        }
        std::u16string text = v.type == emu::kTypeText ? std::move(v.text.units) : textOf(v);
        FMData operand;
        for (size_t i = 1; i < n.args.size(); ++i) {
            if (!eval(*n.args[i], operand)) {
                return false;
            }
            appendText(text, operand);
        }
        std::string locale = std::move(v.locale.tag);
        v = makeText(std::move(text), std::move(locale));
        return true;
    }

    // A chain compares left to right: each step compares the result so far
    // with the next operand.  Two numbers (dates, times, timestamps included)
    // compare by value; anything else as
    // texts in the collation of the left operand's locale.  Each step gives
    // the number 1 or 0.
    bool compare(const Node& n, FMData& v) {
        if (!eval(*n.args[0], v)) {
            return false;
        }
        FMData right;
        for (size_t i = 1; i < n.args.size(); ++i) {
            if (!eval(*n.args[i], right)) {
                return false;
            }
            int order;
            if (hasNumber(v) && hasNumber(right)) {
                order = v.number.raw < right.number.raw ? -1
                                                        : (v.number.raw > right.number.raw ? 1 : 0);
            } else {
                order = collate(textOf(v), textOf(right), v.locale.tag);
            }
            v = makeNumber(fixFromInt(holds(n.comparisons[i - 1], order) ? 1 : 0), ctx_.locale);
        }
        return true;
    }

    static void appendText(std::u16string& text, const FMData& value) {
        if (value.type == emu::kTypeText) {
            text += value.text.units;
        } else {
            text += textOf(value);
        }
    }

    bool call(const Node& n, FMData& v) {
        if (n.builtin == Builtin::Get) {
            v = currentValue(static_cast<GetName>(n.functionId), ctx_.locale);
            return true;
        }
        std::vector<FMData> params(n.args.size());
        for (size_t i = 0; i < n.args.size(); ++i) {
            if (!eval(*n.args[i], params[i])) {
                return false;
            }
        }
        switch (n.builtin) {
            case Builtin::Char:
                v = makeText(charText(fixTruncate(numberOf(params[0]))), ctx_.locale);
                return true;
            case Builtin::Length:
                v = makeNumber(fixFromInt(static_cast<int64_t>(lengthOf(params[0]))), ctx_.locale);
                return true;
            case Builtin::WithLocale:
                v = std::move(params[0]);
                v.locale.tag = encodeUtf8(textOf(params[1]));
                return true;
            case Builtin::PerformScriptStep:
                return performStep(params, v);
            case Builtin::Date:
                v = dateValue(numberOf(params[0]), numberOf(params[1]), numberOf(params[2]),
                              ctx_.locale);
                return true;
            case Builtin::Time:
                v = timeValue(numberOf(params[0]), numberOf(params[1]), numberOf(params[2]),
                              ctx_.locale);
                return true;
            case Builtin::Timestamp:
                v = timestampValue(params[0], params[1], ctx_.locale);
                return true;
            case Builtin::Get:
            case Builtin::None:
                break;
        }
        return finish(
            callFunction(n.callback, n.functionId, ctx_.env, std::move(params), ctx_.locale), v);
    }

    bool performStep(std::vector<FMData>& params, FMData& v) {
        const std::u16string name = textOf(params[0]);
        const std::optional<StepEntry> step = findStep(name);
        if (!step) {
            out_.error = kStepMissingError;
            out_.set = false;
            out_.value = makeText(std::u16string(), ctx_.locale);
            out_.failure = "no script step \"" + encodeUtf8(name) + "\" is registered";
            return false;
        }
        // A step's parameters come by their ID: 0 is the target (the step's
        // result field, empty here), 1 the calculation it was given.
        std::vector<FMData> stepParams;
        stepParams.push_back(makeText(std::u16string(), ctx_.locale));
        if (params.size() > 1) {
            stepParams.push_back(std::move(params[1]));
        }
        return finish(
            callFunction(step->callback, step->id, ctx_.env, std::move(stepParams), ctx_.locale),
            v);
    }

    bool finish(CallOutcome result, FMData& v) {
        if (!result.set) {
            out_.set = false;
        }
        if (result.error != 0) {
            out_.error = result.error;
            out_.set = result.set;
            out_.value = std::move(result.result);
            return false;
        }
        v = std::move(result.result);
        return true;
    }

    // One unit up to 0xFFFF (lone surrogates and 0 included), a surrogate
    // pair above, nothing outside the code space.
    static std::u16string charText(int64_t n) {
        if (n < 0 || n > kMaxCodePoint) {
            return {};
        }
        std::u16string units;
        text::utf16::AppendUnits(static_cast<char32_t>(n), units);
        return units;
    }

    const RunContext& ctx_;
    Outcome& out_;
};

}  // namespace

std::u16string textOf(const FMData& value) {
    if (value.type == emu::kTypeNumber) {
        return asciiToUnits(fixToString(value.number));
    }
    if (value.type == emu::kTypeInvalid) {
        return {};
    }
    // A text, or the text form a date, a time, a timestamp or a container keeps.
    return value.text.units;
}

Outcome run(const Program& program, const RunContext& context) {
    Outcome out;
    FMData value;
    if (Evaluation(context, out).eval(program.root(), value)) {
        out.value = std::move(value);
    }
    return out;
}

}  // namespace emu::calc

// Values, parameter vectors and the expression environment.
#include <gtest/gtest.h>

#include "emulator/calc/calc.h"
#include "tests/emulator/helpers.h"

using emutest::Err;
using emutest::NewFix;
using emutest::NewText;

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { emutest::ResetHost(); }
    void TearDown() override { emutest::ResetHost(); }
};

TEST_F(DataTest, SettersKeepBothFormsAndMarkTheValueSet) {
    FMData result = emu::MakeText(u"old", "de_DE");
    EXPECT_FALSE(result.set);
    Err e;

    auto text = NewText(u"12.50 apples");
    EXPECT_EQ(FM_Data_SetAsText(&result, text.get(), nullptr, kFmxTypeText, &e), 0);
    EXPECT_TRUE(result.set);
    EXPECT_EQ(result.type, kFmxTypeText);
    EXPECT_EQ(result.text.units, u"12.50 apples");
    EXPECT_EQ(result.locale.tag, "de_DE") << "a null locale keeps the value's own";
    EXPECT_EQ(emu::FixToString(*FM_Data_GetAsNumber(&result, &e)), "12.5");

    const FMData english = emu::MakeText(u"", "en_US");
    EXPECT_EQ(
        FM_Data_SetAsText(&result, text.get(), FM_Data_GetLocale(&english, &e), kFmxTypeText, &e),
        0);
    EXPECT_EQ(FM_Data_GetLocale(&result, &e)->tag, "en_US");

    auto number = NewFix(-3);
    FM_Data_SetAsNumber(&result, number.get(), kFmxTypeNumber, &e);
    EXPECT_EQ(result.type, kFmxTypeNumber);
    EXPECT_EQ(FM_Data_GetAsText(&result, &e)->units, u"-3");
    EXPECT_EQ(result.locale.tag, "en_US");

    FM_Data_Clear(&result, kFmxTypeInvalid, &e);
    EXPECT_EQ(result.type, kFmxTypeInvalid);
    EXPECT_TRUE(result.text.units.empty());
    EXPECT_EQ(result.number.raw, 0);
    EXPECT_EQ(e.code, 0);

    FMData fresh;
    FM_Data_Clear(&fresh, kFmxTypeText, &e);
    EXPECT_TRUE(fresh.set);
    EXPECT_EQ(fresh.type, kFmxTypeText);
}

TEST_F(DataTest, ValueMayBeSetFromItsOwnText) {
    FMData d = emu::MakeText(u"same", "en_US");
    Err e;
    EXPECT_EQ(FM_Data_SetAsText(&d, FM_Data_GetAsText(&d, &e), FM_Data_GetLocale(&d, &e),
                                kFmxTypeText, &e),
              0);
    EXPECT_EQ(d.text.units, u"same");
    EXPECT_EQ(d.locale.tag, "en_US");
}

TEST_F(DataTest, DataVectOutOfRangeFails) {
    FMDataVect v;
    v.items.push_back(std::make_unique<FMData>(emu::MakeText(u"first", "en_US")));
    v.items.push_back(std::make_unique<FMData>(emu::MakeNumber(emu::FixFromInt(7), "en_US")));
    Err e;
    EXPECT_EQ(FM_DataVect_Size(&v, &e), 2u);
    EXPECT_EQ(FM_DataVect_AtAsText(&v, 0, &e)->units, u"first");
    EXPECT_EQ(FM_DataVect_AtAsText(&v, 1, &e)->units, u"7");
    EXPECT_EQ(FM_FixPt_AsLong(FM_DataVect_AtAsNumber(&v, 1, &e), &e), 7);
    EXPECT_EQ(FM_DataVect_At(&v, 1, &e), v.items[1].get());
    EXPECT_EQ(e.code, 0);

    EXPECT_EQ(FM_DataVect_At(&v, 2, &e), nullptr);
    EXPECT_EQ(e.code, kFmxErrFailure);
    e.code = 0;
    EXPECT_EQ(FM_DataVect_AtAsText(&v, 2, &e), nullptr);
    EXPECT_EQ(e.code, kFmxErrFailure);
    e.code = 0;
    EXPECT_EQ(FM_DataVect_AtAsNumber(&v, FMX_NPOS, &e), nullptr);
    EXPECT_EQ(e.code, kFmxErrFailure);
    EXPECT_EQ(FM_DataVect_Size(&v, &e), 2u);
    EXPECT_EQ(e.code, 0) << "a successful call clears the code";
}

// A text's number form is read from the text when asked for, whichever way
// the text came: a parameter, a value set as a number through its text, a
// value the engine filled over an earlier number.
TEST_F(DataTest, NumberFormOfATextFollowsItsText) {
    Err e;
    FMDataVect v;
    v.items.push_back(std::make_unique<FMData>(emu::MakeText(u"12.50 apples", "en_US")));
    EXPECT_EQ(emu::FixToString(*FM_DataVect_AtAsNumber(&v, 0, &e)), "12.5");

    FMData result = emu::MakeText(u"", "en_US");
    auto days = NewText(u"7 days");
    EXPECT_EQ(FM_Data_SetAsText(&result, days.get(), nullptr, kFmxTypeNumber, &e), 0);
    EXPECT_EQ(result.type, kFmxTypeNumber);
    EXPECT_EQ(result.number.raw, emu::FixFromInt(7).raw) << "a number has its value at hand";
    EXPECT_EQ(FM_FixPt_AsLong(FM_Data_GetAsNumber(&result, &e), &e), 7);

    emu::calc::InstallEvaluator();
    FMData evaluated = emu::MakeNumber(emu::FixFromInt(5), "en_US");
    FMExprEnv env;
    auto expression = NewText(u"\"42 apples\"");
    EXPECT_EQ(FM_ExprEnv_Evaluate(&env, expression.get(), &evaluated, &e), 0);
    EXPECT_EQ(evaluated.type, kFmxTypeText);
    EXPECT_EQ(FM_FixPt_AsLong(FM_Data_GetAsNumber(&evaluated, &e), &e), 42);
    EXPECT_EQ(e.code, 0);
}

namespace {

class Upper : public emu::Evaluator {
public:
    fmx_errcode Evaluate(const FMExprEnv& env, std::u16string_view expression,
                         FMData& result) override {
        seenSession = env.sessionId;
        emu::SetText(result, std::u16string(expression) + u"!", "en_US");
        return 0;
    }
    uint64_t seenSession = 0;
};

}  // namespace

TEST_F(DataTest, EvaluateForwardsToTheEvaluator) {
    FMExprEnv env;
    env.sessionId = 0x1234567890ULL;
    auto expression = NewText(u"1+1");
    FMData result = emu::MakeText(u"stale", "en_US");
    Err e;
    EXPECT_NE(FM_ExprEnv_Evaluate(&env, expression.get(), &result, &e), 0)
        << "no evaluator: not available";
    EXPECT_EQ(e.code, 0);
    EXPECT_TRUE(result.text.units.empty());

    Upper upper;
    emu::SetEvaluator(&upper);
    EXPECT_EQ(FM_ExprEnv_Evaluate(&env, expression.get(), &result, &e), 0);
    EXPECT_EQ(result.text.units, u"1+1!");
    EXPECT_EQ(upper.seenSession, env.sessionId);

    const auto sessionId =
        emutest::OptionalExport<decltype(&FM_ExprEnv_SessionID)>("FM_ExprEnv_SessionID");
    ASSERT_NE(sessionId, nullptr);
    EXPECT_EQ(sessionId(&env, &e), 0x1234567890ULL);
    EXPECT_EQ(sessionId(nullptr, &e), 0u);
    EXPECT_EQ(e.code, kFmxErrFailure);
}

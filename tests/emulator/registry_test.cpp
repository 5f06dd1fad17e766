// The registry of functions and script steps, as the plug-in drives it
// through the FM_ExprEnv_* operations.
#include <gtest/gtest.h>

#include "tests/emulator/helpers.h"

using emutest::Err;
using emutest::newText;

namespace {

constexpr uint32_t kPluginId = 'M' << 24 | 'x' << 16 | 'q' << 8 | '9';

fmx_errcode callback(int16_t, const FMExprEnv*, const FMDataVect*, FMData*) {
    return 0;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        emutest::resetHost();
        plugin_.macType = kPluginId;
    }
    void TearDown() override { emutest::resetHost(); }

    fmx_errcode add(int16_t id, const std::u16string& prototype, int16_t minArgs = 0,
                    int16_t maxArgs = 0) {
        const std::u16string name = prototype.substr(0, prototype.find(u'('));
        auto nameText = newText(name);
        auto protoText = newText(prototype);
        Err e;
        const fmx_errcode answer = FM_ExprEnv_RegisterExternalFunction(
            &plugin_, id, nameText.get(), protoText.get(), minArgs, maxArgs, 0xFF01, callback, &e);
        EXPECT_EQ(e.code, 0);
        return answer;
    }

    fmx_errcode remove(int16_t id) {
        Err e;
        return FM_ExprEnv_UnRegisterExternalFunction(&plugin_, id, &e);
    }

    FMQuadChar plugin_;
};

}  // namespace

TEST_F(RegistryTest, RegistersInOrderAndCountsAcceptedCalls) {
    EXPECT_EQ(add(0, u"Zelvo_Version"), 0);
    EXPECT_EQ(add(1, u"Zelvo_Version( switches )", 1, 1), 0);
    EXPECT_EQ(add(9, u"Zelvo_SortLines( switches ; theText )", 1, 2), 0);
    EXPECT_EQ(emu::registeredCount(), 3);

    const auto functions = emu::registeredFunctions();
    ASSERT_EQ(functions.size(), 3u);
    EXPECT_EQ(functions[0].id, 0);
    EXPECT_EQ(functions[1].prototype, u"Zelvo_Version( switches )");
    EXPECT_EQ(functions[2].pluginId, kPluginId);
    EXPECT_EQ(functions[2].maxArgs, 2);
    EXPECT_EQ(functions[2].callback, &callback);

    const auto both = emu::findFunctions(u"zelvo_version");
    ASSERT_EQ(both.size(), 2u) << "two registrations share the name";
    EXPECT_EQ(both[0].maxArgs, 0);
    EXPECT_EQ(both[1].maxArgs, 1);
    EXPECT_TRUE(emu::findFunctions(u"Zelvo_Sort").empty());

    EXPECT_EQ(remove(0), 0);
    EXPECT_EQ(remove(0), 0) << "unknown IDs answer 0";
    EXPECT_EQ(emu::registeredCount(), 2) << "only removals count";
    EXPECT_EQ(emu::findFunctions(u"ZELVO_VERSION").size(), 1u);
}

TEST_F(RegistryTest, ReRegisteringReplacesInPlace) {
    EXPECT_EQ(add(5, u"Zelvo_ANDText( a )", 1, 1), 0);
    EXPECT_EQ(add(6, u"Zelvo_GetLine( a )", 1, 1), 0);
    EXPECT_EQ(add(5, u"Zelvo_ANDText( a ; b ; c )", 3, 3), 0);
    const auto functions = emu::registeredFunctions();
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions[0].id, 5);
    EXPECT_EQ(functions[0].maxArgs, 3);
}

TEST_F(RegistryTest, RefusalsAnswerTheConfiguredCode) {
    emu::refuseRegistration(4264, -1);
    emu::refuseUnregistration(5, 17);
    EXPECT_EQ(add(5, u"Zelvo_ANDText( s ; a ; b )"), 0);
    EXPECT_EQ(add(4264, u"Zelvo_CheckSpelling( s )"), -1);
    EXPECT_EQ(emu::registeredCount(), 1);
    EXPECT_TRUE(emu::findFunctions(u"Zelvo_CheckSpelling").empty());

    EXPECT_EQ(remove(5), 17);
    EXPECT_EQ(emu::registeredCount(), 1) << "a refused unregistration keeps the entry";
    EXPECT_EQ(emu::registeredFunctions().size(), 1u);

    emu::refuseUnregistration(5, 0);  // withdrawn
    EXPECT_EQ(remove(5), 0);
    EXPECT_EQ(emu::registeredCount(), 0);
}

TEST_F(RegistryTest, OptionalOperationsRegisterHelpAndSteps) {
    const auto registerEx =
        emutest::optionalExport<decltype(&FM_ExprEnv_RegisterExternalFunctionEx)>(
            "FM_ExprEnv_RegisterExternalFunctionEx");
    const auto registerStep = emutest::optionalExport<decltype(&FM_ExprEnv_RegisterScriptStep)>(
        "FM_ExprEnv_RegisterScriptStep");
    const auto unregisterStep = emutest::optionalExport<decltype(&FM_ExprEnv_UnRegisterScriptStep)>(
        "FM_ExprEnv_UnRegisterScriptStep");
    ASSERT_TRUE(registerEx && registerStep && unregisterStep);

    auto name = newText(u"Zelvo_Version");
    auto help = newText(u"Zelvo Version|Which version is loaded.");
    Err e;
    EXPECT_EQ(
        registerEx(&plugin_, 0, name.get(), name.get(), help.get(), 0, 0, 0xFF00, callback, &e), 0);
    EXPECT_EQ(emu::registeredFunctions().at(0).help, u"Zelvo Version|Which version is loaded.");

    auto stepName = newText(u"Learn Spelling");
    auto definition = newText(u"<PluginStep/>");
    auto description = newText(u"|Adds a word.");
    emu::refuseRegistration(7267, 3);
    EXPECT_EQ(registerStep(&plugin_, 7266, stepName.get(), definition.get(), description.get(),
                           0x00FF007E, callback, &e),
              0);
    EXPECT_EQ(registerStep(&plugin_, 7267, stepName.get(), definition.get(), description.get(),
                           0x00FF007E, callback, &e),
              3);
    EXPECT_EQ(emu::registeredCount(), 2);
    const auto step = emu::findStep(u"learn SPELLING");
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->id, 7266);
    EXPECT_EQ(step->definition, u"<PluginStep/>");
    EXPECT_EQ(step->flags, 0x00FF007Eu);

    EXPECT_EQ(unregisterStep(&plugin_, 7266, &e), 0);
    EXPECT_FALSE(emu::findStep(u"Learn Spelling").has_value());
    EXPECT_EQ(emu::registeredCount(), 1);
    EXPECT_EQ(e.code, 0);
}

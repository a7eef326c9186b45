#include "varnock/calc/stackup.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

struct ModeCase {
    const char* name;
    const char* text;
    std::optional<CopperMode> mode;
};

class ModeTexts : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeTexts, ReadAsTheNumberTheyWrite) {
    EXPECT_EQ(read_mode(GetParam().text), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Table, ModeTexts,
                         testing::Values(ModeCase{"One", "1", CopperMode::weight},
                                         ModeCase{"OneWithDecimals", "1.0", CopperMode::weight},
                                         ModeCase{"Zero", "0", CopperMode::thickness},
                                         ModeCase{"NegativeZero", "-0", CopperMode::thickness},
                                         ModeCase{"OtherNumber", "7", std::nullopt},
                                         ModeCase{"Empty", "", std::nullopt},
                                         ModeCase{"Word", "weight", std::nullopt}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Mode, WrittenTextReadsBack) {
    for (CopperMode mode : {CopperMode::weight, CopperMode::thickness}) {
        EXPECT_EQ(read_mode(mode_text(mode)), mode);
    }
    EXPECT_EQ(mode_text(CopperMode::weight), "1");
    EXPECT_EQ(mode_text(CopperMode::thickness), "0");
}

TEST(Inputs, EachNamesItsOwnTextAndLabel) {
    Stackup s;
    const std::pair<Input, const char*> inputs[] = {
        {Input::layer_count(), "Layers"},
        {Input::copper_type(2), "Layer 3 type"},
        {Input::copper_thickness(11), "Layer 12 thickness"},
        {Input::copper_weight(2), "Layer 3 Cu oz"},
        {Input::dielectric_kind(0), "Dielectric 1 kind"},
        {Input::dielectric_thickness(10), "Dielectric 11 thickness"},
        {Input::plating(), "Plating"},
        {Input::target(), "Target"},
    };
    for (const auto& [input, name] : inputs) {
        EXPECT_EQ(label(input), name);
        s.text(input) = name;
    }
    EXPECT_EQ(s.layers, "Layers");
    EXPECT_EQ(s.copper[2].type, "Layer 3 type");
    EXPECT_EQ(s.copper[11].thickness, "Layer 12 thickness");
    EXPECT_EQ(s.copper[2].ounces, "Layer 3 Cu oz");
    EXPECT_EQ(s.dielectric[0].kind, "Dielectric 1 kind");
    EXPECT_EQ(s.dielectric[10].thickness, "Dielectric 11 thickness");
    EXPECT_EQ(s.plating, "Plating");
    EXPECT_EQ(s.target, "Target");
}

TEST(DefaultStackup, TwoLayersOfOneOunceInCopperWeightMode) {
    const Stackup s = default_stackup();
    EXPECT_EQ(read_mode(s.mode), CopperMode::weight);
    EXPECT_EQ(s.layers, "2");
    EXPECT_EQ(s.copper[0].ounces, "1");
    EXPECT_EQ(s.copper[1].ounces, "1");
    EXPECT_EQ(s.copper[2].ounces, ".5");
    EXPECT_EQ(s.copper[11].ounces, "1");
    EXPECT_EQ(s.dielectric[0].kind, "Pre-Preg");
    EXPECT_EQ(s.dielectric[1].kind, "Core");
    EXPECT_EQ(dielectric_kind_choices(3).front(), "Core");
    EXPECT_EQ(dielectric_kind_choices(4).front(), "Pre-Preg");
    EXPECT_EQ(s.plating, "0.0007");
    EXPECT_EQ(s.target, "0.062");
}

} // namespace
} // namespace varnock

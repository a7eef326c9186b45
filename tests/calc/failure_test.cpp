#include "stack_fixture.h"

#include "varnock/calc/messages.h"

#include <gtest/gtest.h>

#include <optional>

namespace varnock {
namespace {

using testing_support::Stack;

struct FailureCase {
    const char* name;
    bool thickness_mode;
    Input input;
    const char* text;
    const char* message;
    std::optional<Input> stopped_at;
    const char* total; // "" when the pass could not work it out
    const char* adjust;
};

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, StopThePassAndSayWhy) {
    const FailureCase& c = GetParam();
    Stack s;
    s.layers("4");
    if (c.thickness_mode) {
        s.thickness_mode();
    }
    s.in.text(c.input) = c.text;
    ASSERT_NO_THROW(s.evaluate_again());
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(s.out.stopped_at, c.stopped_at);
    EXPECT_EQ(s.total(), c.total);
    EXPECT_EQ(s.adjust(), c.adjust);
}

const Input plating = Input::plating();
const Input target = Input::target();
const Input layers = Input::layer_count();

INSTANTIATE_TEST_SUITE_P(
    Inputs, Failures,
    testing::Values(
        FailureCase{"Plating", false, plating, "abc", "Plating: \"abc\" is not a number", plating,
                    "", ""},
        FailureCase{"Weight", false, Input::copper_weight(2), "heavy",
                    "Layer 3 Cu oz: \"heavy\" is not a number", Input::copper_weight(2), "", ""},
        FailureCase{"EmptyWeight", false, Input::copper_weight(0), "",
                    "Layer 1 Cu oz: \"\" is not a number", Input::copper_weight(0), "", ""},
        FailureCase{"Dielectric", false, Input::dielectric_thickness(1), ".",
                    "Dielectric 2 thickness: \".\" is not a number", Input::dielectric_thickness(1),
                    "", ""},
        FailureCase{"Copper", true, Input::copper_thickness(3), "-",
                    "Layer 4 thickness: \"-\" is not a number", Input::copper_thickness(3), "", ""},
        FailureCase{"HugeCopper", true, Input::copper_thickness(0), "1e30",
                    "Layer 1 thickness: \"1e30\" is out of range", Input::copper_thickness(0), "",
                    ""},
        FailureCase{"Target", false, target, "0,062", "Target: \"0,062\" is not a number", target,
                    "0.0192", ""},
        FailureCase{"HugeTarget", false, target, "1e15", "Target: \"1e15\" is out of range", target,
                    "0.0192", ""},
        FailureCase{"Sum", true, Input::dielectric_thickness(0), "922337203685477.58",
                    "Total is out of range", std::nullopt, "", ""},
        FailureCase{"NegativeTarget", false, target, "-922337203685477.58", "Target is below zero",
                    target, "0.0192", ""},
        FailureCase{"NegativePlating", false, plating, "-0.0001",
                    "Plating: \"-0.0001\" is below zero", plating, "", ""},
        FailureCase{"NegativeDielectric", false, Input::dielectric_thickness(1), "-0.005",
                    "Dielectric 2 thickness is below zero", Input::dielectric_thickness(1), "", ""},
        FailureCase{"NegativeCopper", true, Input::copper_thickness(2), "-1e-3",
                    "Layer 3 thickness: \"-1e-3\" is below zero", Input::copper_thickness(2), "",
                    ""},
        FailureCase{"NegativeWeight", false, Input::copper_weight(1), "-.5",
                    "Layer 2 Cu oz: \"-.5\" is below zero", Input::copper_weight(1), "", ""},
        FailureCase{"NegativeZeroIsZero", true, plating, "-0", "Everything ok!", std::nullopt,
                    "0.0178", "0.0442"},
        FailureCase{"BelowHalfATickRoundsToZero", true, target, "-0.00004", "Everything ok!",
                    std::nullopt, "0.0192", "-0.0192"},
        FailureCase{"Count", false, layers, "four", "Layers: \"four\" is not a number", layers, "",
                    ""},
        FailureCase{"EmptyCount", false, layers, "", "Layers: \"\" is not a number", layers, "",
                    ""},
        FailureCase{"HugeCount", false, layers, "1e300", "Layers: \"1e300\" is out of range",
                    layers, "", ""},
        FailureCase{"FractionalCount", false, layers, "2.5",
                    "Layers must be a whole number from 1 to 12", layers, "", ""},
        FailureCase{"NegativeCount", false, layers, "-1",
                    "Layers must be a whole number from 1 to 12", layers, "", ""},
        FailureCase{"LargeCount", false, layers, "13", "Layers must be a whole number from 1 to 12",
                    layers, "", ""},
        FailureCase{"LongText", false, target, "123456789012345678901234567890x",
                    "Target is not a number", target, "0.0192", ""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(Failure, OutputsAfterTheStopAreEmptiedNeverStale) {
    Stack s;
    s.layers("4");
    s.type(Input::copper_weight(2), "heavy");
    EXPECT_EQ(s.copper(0), "0.0007"); // worked out before the stop
    EXPECT_EQ(s.copper(1), "0.0014");
    EXPECT_EQ(s.copper(2), "");
    EXPECT_EQ(s.copper(3), "");

    s.type(Input::plating(), "");
    EXPECT_EQ(s.out.shown(s.out.bottom_plating), "");
    EXPECT_EQ(s.copper(0), "");
    EXPECT_EQ(s.message(), "Plating: \"\" is not a number"); // the first input that fails
}

TEST(Failure, RowsTooltipsAndCrossSectionStillFollowTheCount) {
    Stack s;
    s.layers("4");
    s.type(Input::plating(), "x");
    EXPECT_EQ(s.out.layers_in_use, 4);
    EXPECT_EQ(s.out.rows_reached, 4);
    EXPECT_EQ(s.out.mode, CopperMode::weight);
    EXPECT_EQ(s.out.tooltips[3], tip_outer_row);
    EXPECT_EQ(s.out.cross_section.copper_layers, 4);
    EXPECT_EQ(s.out.cross_section.gaps[0], GapKind::pre_preg);
}

TEST(Failure, RecoveringClearsTheMessageAndTheMark) {
    Stack s;
    s.type(Input::target(), "0.06x");
    ASSERT_EQ(s.out.stopped_at, Input::target());
    s.type(Input::target(), "0.062");
    EXPECT_EQ(s.message(), msg_ok);
    EXPECT_EQ(s.out.stopped_at, std::nullopt);
    EXPECT_EQ(s.adjust(), "0.0542");
}

TEST(Failure, ACountAboveTwelveStopsThePassAsAnyUnreadableCount) {
    Stack s;
    s.layers("12");
    ASSERT_NO_THROW(s.layers("13"));
    ASSERT_NO_THROW(s.layers("1e14"));
    Stack unreadable;
    unreadable.layers("four");
    EXPECT_EQ(s.out.rows_reached, 0);
    EXPECT_EQ(s.out.layers_in_use, 0);
    EXPECT_EQ(s.out.stopped_at, Input::layer_count());
    EXPECT_EQ(s.out.cross_section, unreadable.out.cross_section);
    EXPECT_EQ(s.out.tooltips, unreadable.out.tooltips);
    EXPECT_EQ(s.total(), "");
    EXPECT_EQ(s.adjust(), "");
}

} // namespace
} // namespace varnock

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
    FieldRef field;
    const char* text;
    const char* message;
    std::optional<FieldRef> marked;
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
    s.form.set_text(c.field, c.text);
    ASSERT_NO_THROW(update_row_states(s.form));
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(s.form.invalid_field(), c.marked);
    EXPECT_EQ(s.total(), c.total);
    EXPECT_EQ(s.adjust(), c.adjust);
}

const FieldRef plating{Field::box_thick, top_plating};
const FieldRef target{Field::box_target};
const FieldRef layers{Field::cmb_layers};

INSTANTIATE_TEST_SUITE_P(
    Fields, Failures,
    testing::Values(FailureCase{"Plating", false, plating, "abc",
                                "Plating: \"abc\" is not a number", plating, "", ""},
                    FailureCase{"Weight",
                                false,
                                {Field::cmb_oz, 2},
                                "heavy",
                                "Layer 3 Cu oz: \"heavy\" is not a number",
                                FieldRef{Field::cmb_oz, 2},
                                "",
                                ""},
                    FailureCase{"EmptyWeight",
                                false,
                                {Field::cmb_oz, 0},
                                "",
                                "Layer 1 Cu oz: \"\" is not a number",
                                FieldRef{Field::cmb_oz, 0},
                                "",
                                ""},
                    FailureCase{"Dielectric",
                                false,
                                {Field::box_diethick, 1},
                                ".",
                                "Dielectric 2 thickness: \".\" is not a number",
                                FieldRef{Field::box_diethick, 1},
                                "",
                                ""},
                    FailureCase{"Copper",
                                true,
                                {Field::box_thick, 3},
                                "-",
                                "Layer 4 thickness: \"-\" is not a number",
                                FieldRef{Field::box_thick, 3},
                                "",
                                ""},
                    FailureCase{"HugeCopper",
                                true,
                                {Field::box_thick, 0},
                                "1e30",
                                "Layer 1 thickness: \"1e30\" is out of range",
                                FieldRef{Field::box_thick, 0},
                                "",
                                ""},
                    FailureCase{"Target", false, target, "0,062",
                                "Target: \"0,062\" is not a number", target, "0.0192", ""},
                    FailureCase{"HugeTarget", false, target, "1e15",
                                "Target: \"1e15\" is out of range", target, "0.0192", ""},
                    FailureCase{"Sum",
                                true,
                                {Field::box_diethick, 0},
                                "922337203685477.58",
                                "Total is out of range",
                                std::nullopt,
                                "",
                                ""},
                    FailureCase{"NegativeTarget", false, target, "-922337203685477.58",
                                "Target is below zero", target, "0.0192", ""},
                    FailureCase{"NegativePlating", false, plating, "-0.0001",
                                "Plating: \"-0.0001\" is below zero", plating, "", ""},
                    FailureCase{"NegativeDielectric",
                                false,
                                {Field::box_diethick, 1},
                                "-0.005",
                                "Dielectric 2 thickness is below zero",
                                FieldRef{Field::box_diethick, 1},
                                "",
                                ""},
                    FailureCase{"NegativeCopper",
                                true,
                                {Field::box_thick, 2},
                                "-1e-3",
                                "Layer 3 thickness: \"-1e-3\" is below zero",
                                FieldRef{Field::box_thick, 2},
                                "",
                                ""},
                    FailureCase{"NegativeWeight",
                                false,
                                {Field::cmb_oz, 1},
                                "-.5",
                                "Layer 2 Cu oz: \"-.5\" is below zero",
                                FieldRef{Field::cmb_oz, 1},
                                "",
                                ""},
                    FailureCase{"NegativeZeroIsZero", true, plating, "-0", "Everything ok!",
                                std::nullopt, "0.0178", "0.0442"},
                    FailureCase{"BelowHalfATickRoundsToZero", true, target, "-0.00004",
                                "Everything ok!", std::nullopt, "0.0192", "-0.0192"},
                    FailureCase{"Count", false, layers, "four", "Layers: \"four\" is not a number",
                                layers, "", ""},
                    FailureCase{"EmptyCount", false, layers, "", "Layers: \"\" is not a number",
                                layers, "", ""},
                    FailureCase{"HugeCount", false, layers, "1e300",
                                "Layers: \"1e300\" is out of range", layers, "", ""},
                    FailureCase{"FractionalCount", false, layers, "2.5",
                                "Layers must be a whole number from 1 to 12", layers, "0", "0.062"},
                    FailureCase{"NegativeCount", false, layers, "-1",
                                "Layers must be a whole number from 1 to 12", layers, "0", "0.062"},
                    FailureCase{"LargeCount", false, layers, "13",
                                "Layers must be a whole number from 1 to 12", layers, "0", "0.062"},
                    FailureCase{"LongText", false, target, "123456789012345678901234567890x",
                                "Target is not a number", target, "0.0192", ""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(Failure, OutputsAfterTheStopAreEmptiedNeverStale) {
    Stack s;
    s.layers("4");
    s.pick(Field::cmb_oz, 2, "heavy");
    EXPECT_EQ(s.text(Field::box_thick, 0), "0.0007"); // worked out before the stop
    EXPECT_EQ(s.text(Field::box_thick, 1), "0.0014");
    EXPECT_EQ(s.text(Field::box_thick, 2), "");
    EXPECT_EQ(s.text(Field::box_thick, 3), "");

    s.type(Field::box_thick, top_plating, "");
    EXPECT_EQ(s.text(Field::box_thick, bottom_plating), "");
    EXPECT_EQ(s.text(Field::box_thick, 0), "");
    EXPECT_EQ(s.message(), "Plating: \"\" is not a number"); // the first field that fails
}

TEST(Failure, FlagsTooltipsAndSketchStillFollowTheCount) {
    Stack s;
    s.layers("4");
    s.type(Field::box_thick, top_plating, "x");
    for (int r = 0; r < 4; ++r) {
        EXPECT_FALSE(s.enabled(Field::box_thick, r));
        EXPECT_TRUE(s.enabled(Field::cmb_oz, r));
        EXPECT_TRUE(s.form.line_visible(Line::Line3, r));
    }
    EXPECT_EQ(s.form.tooltip(3), tip_outer_row);
    EXPECT_TRUE(s.form.line_visible(Line::Line6, 0));
}

TEST(Failure, ACountThatDoesNotReadChangesNoFlag) {
    Stack s;
    s.layers("4");
    for (const char* count : {"four", "", "1e300", "2.5", "0", "13"}) {
        s.layers(count);
        EXPECT_TRUE(s.enabled(Field::cmb_type, 3)) << count;
        EXPECT_FALSE(s.enabled(Field::cmb_type, 4)) << count;
        EXPECT_TRUE(s.enabled(Field::box_diethick, 2)) << count;
    }
}

TEST(Failure, RecoveringClearsTheMessageAndTheMark) {
    Stack s;
    s.type(Field::box_target, "0.06x");
    ASSERT_EQ(s.form.invalid_field(), FieldRef{Field::box_target});
    s.type(Field::box_target, "0.062");
    EXPECT_EQ(s.message(), msg_ok);
    EXPECT_EQ(s.form.invalid_field(), std::nullopt);
    EXPECT_EQ(s.adjust(), "0.0542");
}

TEST(Failure, ACountAboveTwelveStopsAtTheLastRow) {
    Stack s;
    s.layers("12");
    ASSERT_NO_THROW(s.layers("13"));
    ASSERT_NO_THROW(s.layers("1e14"));
    EXPECT_TRUE(s.form.line_visible(Line::Line3, 11));
    EXPECT_TRUE(s.form.line_visible(Line::Line6, 54)); // gap 10 is "Pre-Preg"
    EXPECT_EQ(s.form.tooltip(11), "");                 // row 11 is not the last of 13 rows
    EXPECT_EQ(s.form.tooltip(0), tip_outer_row);
    EXPECT_EQ(s.total(), "0");
}

} // namespace
} // namespace varnock

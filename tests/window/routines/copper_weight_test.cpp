#include "stack_fixture.h"

#include "varnock/calc/messages.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

using testing_support::Stack;

struct WeightCase {
    const char* weight;
    const char* inner; // an inner row's thickness
    const char* outer; // an outer row's thickness with the default plating 0.0007
    bool warns;
};

class WeightTable : public testing::TestWithParam<WeightCase> {};

TEST_P(WeightTable, InnerAndOuterRowsFollowTheWeight) {
    Stack s;
    s.layers("3");
    s.pick(Field::cmb_oz, 0, GetParam().weight);
    s.pick(Field::cmb_oz, 1, GetParam().weight);
    s.pick(Field::cmb_oz, 2, "1");
    EXPECT_EQ(s.text(Field::box_thick, 1), GetParam().inner);
    EXPECT_EQ(s.text(Field::box_thick, 0), GetParam().outer);
    EXPECT_EQ(s.message(), GetParam().warns ? msg_low_copper : msg_ok);
}

INSTANTIATE_TEST_SUITE_P(ListWeights, WeightTable,
                         testing::Values(WeightCase{".5", "0.0007", "0", true},
                                         WeightCase{"1", "0.0014", "0.0007", false},
                                         WeightCase{"2", "0.0028", "0.0021", false},
                                         WeightCase{"3", "0.0042", "0.0035", false},
                                         WeightCase{"4", "0.0056", "0.0049", false},
                                         // Typed weights: inner rows keep every digit.
                                         WeightCase{"0.3", "0.00042", "-0.0003", true},
                                         WeightCase{"1.5", "0.0021", "0.0014", false}));

struct PlatingCase {
    const char* plating;
    const char* outer;
    bool warns;
};

class PlatingTable : public testing::TestWithParam<PlatingCase> {};

TEST_P(PlatingTable, OuterCopperIsTestedAfterThePlatingIsTakenOff) {
    Stack s;
    s.type(Field::box_thick, top_plating, GetParam().plating);
    EXPECT_EQ(s.text(Field::box_thick, 0), GetParam().outer);
    EXPECT_EQ(s.text(Field::box_thick, 1), GetParam().outer);
    EXPECT_EQ(s.message(), GetParam().warns ? msg_low_copper : msg_ok);
    EXPECT_EQ(s.total(), "0.0078"); // what the plating adds, the outer rows give back
}

INSTANTIATE_TEST_SUITE_P(Plating, PlatingTable,
                         testing::Values(PlatingCase{"0.001", "0.0004", true},
                                         PlatingCase{"0.0009", "0.0005", false},
                                         PlatingCase{"0.002", "-0.0006", true},
                                         PlatingCase{"0", "0.0014", false}));

TEST(CopperWeight, InnerTextWithFiveDecimalsCountsRounded) {
    Stack s;
    s.layers("3");
    s.pick(Field::cmb_oz, 1, "0.3");
    EXPECT_EQ(s.text(Field::box_thick, 1), "0.00042");
    // 0.0007 + 0.0007 + 0.005 + 0.0004 + 0.005 + 0 + 0.0007
    EXPECT_EQ(s.total(), "0.0125");
}

TEST(CopperWeight, TheWarningGoesWhenItsCauseGoes) {
    Stack s;
    s.layers("3");
    EXPECT_EQ(s.message(), msg_low_copper);
    s.pick(Field::cmb_oz, 2, "1");
    EXPECT_EQ(s.message(), msg_ok);
    s.type(Field::box_thick, top_plating, "0.001");
    EXPECT_EQ(s.message(), msg_low_copper);
    s.type(Field::box_thick, top_plating, "0.0009");
    EXPECT_EQ(s.message(), msg_ok);
}

TEST(CopperWeight, TooltipMarksExactlyTheOuterRowsOfThePresentCount) {
    Stack s;
    s.layers("4");
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.form.tooltip(r), (r == 0 || r == 3) ? tip_outer_row : "") << r;
    }
    s.layers("2");
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.form.tooltip(r), r <= 1 ? tip_outer_row : "") << r;
    }
    s.layers("1");
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.form.tooltip(r), r == 0 ? tip_outer_row : "") << r;
    }
    // 2.5 walks rows 0 to 2, and no row index equals 1.5.
    s.layers("2.5");
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.form.tooltip(r), r == 0 ? tip_outer_row : "") << r;
    }
    s.thickness_mode();
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.form.tooltip(r), "") << r;
    }
}

TEST(CopperWeight, ToggleSwapsThePairInTheActiveRowsOnly) {
    Stack s;
    s.layers("4");
    const std::string row1 = s.text(Field::box_thick, 1);
    s.thickness_mode();
    EXPECT_FALSE(s.form.cuoz_ticked());
    EXPECT_EQ(s.form.cuoz_mode(), "0");
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.enabled(Field::box_thick, r), r < 4) << r;
        EXPECT_FALSE(s.enabled(Field::cmb_oz, r)) << r;
    }
    EXPECT_EQ(s.text(Field::box_thick, 1), row1);

    s.type(Field::box_thick, 1, "0.01");
    EXPECT_EQ(s.total(), "0.0278");
    toggle_cuoz(s.form);
    EXPECT_TRUE(s.form.cuoz_ticked());
    EXPECT_EQ(s.form.cuoz_mode(), "1");
    EXPECT_EQ(s.text(Field::box_thick, 1), "0.0014"); // the typed thickness is worked out again
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_FALSE(s.enabled(Field::box_thick, r)) << r;
        EXPECT_EQ(s.enabled(Field::cmb_oz, r), r < 4) << r;
    }
}

TEST(CopperWeight, RowsBeyondTheCountAreNotTouched) {
    Stack s;
    s.form.set_text({Field::box_thick, 5}, "keep");
    s.form.set_text({Field::cmb_oz, 5}, "junk");
    s.layers("4");
    EXPECT_EQ(s.text(Field::box_thick, 5), "keep");
    EXPECT_EQ(s.message(), msg_low_copper);
}

} // namespace
} // namespace varnock

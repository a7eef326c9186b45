#include "stack_fixture.h"

#include "varnock/calc/messages.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

using testing_support::Stack;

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
    // 2.5 stops the pass: no row is known to be outer.
    s.layers("2.5");
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.form.tooltip(r), "") << r;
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

} // namespace
} // namespace varnock

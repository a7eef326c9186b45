#include "stack_fixture.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

using testing_support::Stack;

struct RowCase {
    int layers;
    int last_copper;     // copper rows 1..last_copper enabled, the rest from 1 up disabled
    int last_dielectric; // dielectric rows 1..last_dielectric enabled
    bool bottom_plating;
};

class RowTable : public testing::TestWithParam<RowCase> {};

TEST_P(RowTable, EnablesExactlyTheRowsTheCountUses) {
    const RowCase& c = GetParam();
    for (bool weight_mode : {true, false}) {
        Stack s;
        if (!weight_mode) {
            s.thickness_mode();
        }
        s.layers("12"); // everything on first, so every flag below is set by the count
        s.layers(std::to_string(c.layers));
        for (int r = 0; r < copper_rows; ++r) {
            const bool active = r <= c.last_copper;
            EXPECT_EQ(s.enabled(Field::cmb_type, r), active) << "copper row " << r;
            EXPECT_EQ(s.enabled(Field::box_thick, r), active && !weight_mode) << "row " << r;
            EXPECT_EQ(s.enabled(Field::cmb_oz, r), active && weight_mode) << "row " << r;
        }
        for (int r = 0; r < dielectric_rows; ++r) {
            // Dielectric row 0 is part of every stack, the one-layer board's included.
            const bool active = r == 0 || r <= c.last_dielectric;
            EXPECT_EQ(s.enabled(Field::cmb_die, r), active) << "dielectric row " << r;
            EXPECT_EQ(s.enabled(Field::box_diethick, r), active) << "dielectric row " << r;
        }
        EXPECT_EQ(s.enabled(Field::box_thick, bottom_plating), c.bottom_plating);
        EXPECT_TRUE(s.enabled(Field::box_thick, top_plating));
    }
}

INSTANTIATE_TEST_SUITE_P(AllCounts, RowTable,
                         testing::Values(RowCase{1, 0, 0, false}, RowCase{2, 1, 0, true},
                                         RowCase{3, 2, 1, true}, RowCase{4, 3, 2, true},
                                         RowCase{5, 4, 3, true}, RowCase{6, 5, 4, true},
                                         RowCase{7, 6, 5, true}, RowCase{8, 7, 6, true},
                                         RowCase{9, 8, 7, true}, RowCase{10, 9, 8, true},
                                         RowCase{11, 10, 9, true}, RowCase{12, 11, 10, true}),
                         [](const testing::TestParamInfo<RowCase>& info) {
                             return "Layers" + std::to_string(info.param.layers);
                         });

TEST(RowStates, DisablingKeepsEveryText) {
    Stack s;
    s.layers("8");
    s.pick(Field::cmb_die, 4, "Core");
    s.type(Field::box_diethick, 5, "0.0123");
    s.pick(Field::cmb_oz, 6, "3");
    const std::string copper6 = s.text(Field::box_thick, 6);
    s.layers("3");
    EXPECT_EQ(s.text(Field::cmb_die, 4), "Core");
    EXPECT_EQ(s.text(Field::box_diethick, 5), "0.0123");
    s.layers("8");
    EXPECT_EQ(s.text(Field::cmb_oz, 6), "3");
    EXPECT_EQ(s.text(Field::box_thick, 6), copper6);
    EXPECT_TRUE(s.enabled(Field::cmb_oz, 6));
}

TEST(RowStates, RunningTwiceGivesTheSameFlags) {
    Stack s;
    s.layers("5");
    MemoryForm once = s.form;
    update_row_states(s.form);
    for (int r = 0; r < copper_rows; ++r) {
        for (Field f : {Field::cmb_type, Field::box_thick, Field::cmb_oz}) {
            EXPECT_EQ(s.enabled(f, r), once.enabled({f, r}));
        }
    }
}

} // namespace
} // namespace varnock

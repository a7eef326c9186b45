#include "stack_fixture.h"

#include "varnock/calc/messages.h"

#include <gtest/gtest.h>

#include <optional>

namespace varnock {
namespace {

using testing_support::Stack;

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

// Every input has its field, and the field that stopped a pass is the one marked.
TEST(Failure, TheMarkedFieldHoldsTheInputThatStopped) {
    const std::pair<Input, FieldRef> map[] = {
        {Input::layer_count(), {Field::cmb_layers}},
        {Input::copper_type(4), {Field::cmb_type, 4}},
        {Input::copper_thickness(11), {Field::box_thick, 11}},
        {Input::copper_weight(2), {Field::cmb_oz, 2}},
        {Input::dielectric_kind(10), {Field::cmb_die, 10}},
        {Input::dielectric_thickness(1), {Field::box_diethick, 1}},
        {Input::plating(), {Field::box_thick, top_plating}},
        {Input::target(), {Field::box_target}},
    };
    for (const auto& [input, field] : map) {
        EXPECT_EQ(field_of(input), field) << label(input);
        EXPECT_EQ(input_of(field), input) << label(input);
        EXPECT_EQ(field_label(field), label(input));
    }
    for (FieldRef shown : {FieldRef{Field::box_thick, bottom_plating}, FieldRef{Field::box_total},
                           FieldRef{Field::box_adj}, FieldRef{Field::txt_message}}) {
        EXPECT_EQ(input_of(shown), std::nullopt) << field_label(shown);
    }

    Stack s;
    s.layers("4");
    s.thickness_mode();
    s.type(Field::box_thick, 2, "-1e-3");
    EXPECT_EQ(s.form.invalid_field(), (FieldRef{Field::box_thick, 2}));
    EXPECT_EQ(s.message(), "Layer 3 thickness: \"-1e-3\" is below zero");
    s.type(Field::box_thick, 2, "0.001");
    s.type(Field::box_thick, top_plating, "x");
    EXPECT_EQ(s.form.invalid_field(), (FieldRef{Field::box_thick, top_plating}));
}

} // namespace
} // namespace varnock

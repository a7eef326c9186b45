#include "stack_fixture.h"
#include "stack_states.h"

#include "varnock/calc/messages.h"
#include "varnock/calc/number_text.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace varnock {
namespace {

using testing_support::Stack;

TEST(Calculate, StartUpFigures) {
    Stack s;
    EXPECT_EQ(s.text(Field::box_thick, 0), "0.0007");
    EXPECT_EQ(s.text(Field::box_thick, 1), "0.0007");
    EXPECT_EQ(s.text(Field::box_thick, bottom_plating), "0.0007");
    EXPECT_EQ(s.total(), "0.0078");
    EXPECT_EQ(s.adjust(), "0.0542");
    EXPECT_EQ(s.message(), msg_ok);
    EXPECT_EQ(s.form.cuoz_mode(), "1");
    EXPECT_TRUE(s.form.cuoz_ticked());
}

TEST(Calculate, AnyNotationOfACountActsAsIt) {
    for (const char* count : {"2.0", " 2", "+2", "02", "2e0", "20e-1"}) {
        Stack s;
        s.layers("4");
        s.layers(count);
        EXPECT_EQ(s.total(), "0.0078") << count;
        EXPECT_TRUE(s.enabled(Field::cmb_type, 1)) << count;
        EXPECT_FALSE(s.enabled(Field::cmb_type, 2)) << count;
    }
}

TEST(Calculate, TypedTotalNeverReachesAdjust) {
    Stack s;
    s.form.set_text({Field::box_total}, "5");
    s.form.set_text({Field::box_adj}, "junk");
    s.type(Field::box_target, "0.0078");
    EXPECT_EQ(s.total(), "0.0078");
    EXPECT_EQ(s.adjust(), "0");
}

TEST(Calculate, UnknownCuozModeLeavesCopperAlone) {
    Stack s;
    s.form.set_cuoz_mode("7");
    s.form.set_text({Field::box_thick, 0}, "0.001");
    calculate(s.form);
    EXPECT_EQ(s.text(Field::box_thick, 0), "0.001");
    EXPECT_EQ(s.total(), "0.0081");
}

// However the stack stands, a pass over a pass's own output changes no text.
TEST(Calculate, IsAFixedPoint) {
    for (std::size_t i = 0; i < testing_support::stack_states().size(); ++i) {
        Stack s;
        testing_support::reach(s, testing_support::stack_states()[i]);
        const int before = s.form.text_changes();
        calculate(s.form);
        EXPECT_EQ(s.form.text_changes(), before) << "state " << i;
    }
}

// Random gestures with texts good and bad in any field: every pass still completes, so a
// second pass over its output changes nothing.
TEST(Calculate, IsAFixedPointAfterRandomGestures) {
    const std::vector<std::string> texts = {
        "0.0007", ".005", "1",        "2",   ".5", "4", "12", "13",    "2.5",
        "0",      "-1",   "0.00042",  "0.3", "",   "x", "-",  "1e300", "922337203685477.58",
        "-0.002", "Core", "Pre-Preg", "core"};
    const std::vector<Field> fields = {Field::cmb_layers, Field::box_thick,    Field::cmb_oz,
                                       Field::cmb_die,    Field::box_diethick, Field::box_target,
                                       Field::box_total};
    std::mt19937 rng(3141);
    for (int sequence = 0; sequence < 300; ++sequence) {
        Stack s;
        for (int gesture = 0; gesture < 20; ++gesture) {
            const Field field = fields[rng() % fields.size()];
            const int row = static_cast<int>(rng() % static_cast<unsigned>(field_count(field)));
            s.form.set_text({field, row}, texts[rng() % texts.size()]);
            switch (rng() % 3) {
            case 0:
                calculate(s.form);
                break;
            case 1:
                update_row_states(s.form);
                break;
            default:
                toggle_cuoz(s.form);
                break;
            }
            const int before = s.form.text_changes();
            calculate(s.form);
            ASSERT_EQ(s.form.text_changes(), before) << "sequence " << sequence;
            ASSERT_FALSE(s.message().empty());
        }
    }
}

} // namespace
} // namespace varnock

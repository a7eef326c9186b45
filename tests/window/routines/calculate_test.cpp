#include "stack_fixture.h"

#include "varnock/calc/messages.h"
#include "varnock/calc/number_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace varnock {
namespace {

using testing_support::Stack;

struct Figures {
    int layers;
    const char* total;
    const char* adjust;
};

// Worked out by hand from the start-up stack: plating 0.0007, weights 1 oz on rows 0, 1 and
// 11 and .5 oz on the rest, every dielectric 0.005, target 0.062.
class WeightModeTotals : public testing::TestWithParam<Figures> {};

TEST_P(WeightModeTotals, MatchHandFigures) {
    Stack s;
    s.layers(std::to_string(GetParam().layers));
    EXPECT_EQ(s.total(), GetParam().total);
    EXPECT_EQ(s.adjust(), GetParam().adjust);
}

INSTANTIATE_TEST_SUITE_P(
    AllCounts, WeightModeTotals,
    testing::Values(Figures{1, "0.0064", "0.0556"}, Figures{2, "0.0078", "0.0542"},
                    Figures{3, "0.0135", "0.0485"}, Figures{4, "0.0192", "0.0428"},
                    Figures{5, "0.0249", "0.0371"}, Figures{6, "0.0306", "0.0314"},
                    Figures{7, "0.0363", "0.0257"}, Figures{8, "0.042", "0.02"},
                    Figures{9, "0.0477", "0.0143"}, Figures{10, "0.0534", "0.0086"},
                    Figures{11, "0.0591", "0.0029"}, Figures{12, "0.0655", "-0.0035"}));

// Thickness mode with copper row r at (r + 1) * 0.0001, every dielectric 0.01, plating 0.002.
// Rows beyond the count hold text that is not a number: they must never be read.
class ThicknessModeTotals : public testing::TestWithParam<Figures> {};

TEST_P(ThicknessModeTotals, MatchHandFiguresAndIgnoreUnusedRows) {
    const int n = GetParam().layers;
    Stack s;
    s.thickness_mode();
    for (int r = 0; r < copper_rows; ++r) {
        s.form.set_text({Field::box_thick, r}, r < n ? format_fixed(r + 1) : "unused");
    }
    for (int k = 0; k < dielectric_rows; ++k) {
        s.form.set_text({Field::box_diethick, k}, k < std::max(n - 1, 1) ? "0.01" : "unused");
    }
    s.form.set_text({Field::box_thick, top_plating}, "0.002");
    s.layers(std::to_string(n));
    EXPECT_EQ(s.total(), GetParam().total);
    EXPECT_EQ(s.adjust(), GetParam().adjust);
    EXPECT_EQ(s.message(), msg_ok);
}

INSTANTIATE_TEST_SUITE_P(
    AllCounts, ThicknessModeTotals,
    testing::Values(Figures{1, "0.0121", "0.0499"}, Figures{2, "0.0143", "0.0477"},
                    Figures{3, "0.0246", "0.0374"}, Figures{4, "0.035", "0.027"},
                    Figures{5, "0.0455", "0.0165"}, Figures{6, "0.0561", "0.0059"},
                    Figures{7, "0.0668", "-0.0048"}, Figures{8, "0.0776", "-0.0156"},
                    Figures{9, "0.0885", "-0.0265"}, Figures{10, "0.0995", "-0.0375"},
                    Figures{11, "0.1106", "-0.0486"}, Figures{12, "0.1218", "-0.0598"}));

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

TEST(Calculate, CountsThatMatchNoCaseGiveZero) {
    for (const char* count : {"2.5", "0", "-1", "2.00001", "13", "1e10"}) {
        Stack s;
        s.layers(count);
        EXPECT_EQ(s.total(), "0") << count;
        EXPECT_EQ(s.adjust(), "0.062") << count;
    }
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

TEST(Calculate, PlatingIsCopiedRoundedAndTakenOffTheOuterRows) {
    Stack s;
    s.type(Field::box_thick, top_plating, "0.001");
    EXPECT_EQ(s.text(Field::box_thick, bottom_plating), "0.001");
    EXPECT_EQ(s.text(Field::box_thick, 0), "0.0004");
    EXPECT_EQ(s.text(Field::box_thick, 1), "0.0004");
    EXPECT_EQ(s.total(), "0.0078");
    EXPECT_EQ(s.message(), msg_low_copper);

    s.type(Field::box_thick, top_plating, ".0007");
    EXPECT_EQ(s.text(Field::box_thick, bottom_plating), "0.0007");
}

TEST(Calculate, ThicknessModeExample) {
    Stack s;
    s.thickness_mode();
    s.type(Field::box_thick, top_plating, "0.0012");
    s.type(Field::box_thick, 0, ".0014");
    s.type(Field::box_thick, 1, ".0014");
    s.type(Field::box_diethick, 0, ".059");
    EXPECT_EQ(s.text(Field::box_thick, bottom_plating), "0.0012");
    EXPECT_EQ(s.total(), "0.0642");
    EXPECT_EQ(s.adjust(), "-0.0022");
}

TEST(Calculate, ThicknessModeCountsRoundedTexts) {
    Stack s;
    s.thickness_mode();
    s.type(Field::box_thick, top_plating, "0.00074");
    EXPECT_EQ(s.text(Field::box_thick, bottom_plating), "0.0007");
    EXPECT_EQ(s.total(), "0.0078");
    s.type(Field::box_thick, 0, "0.00076");
    EXPECT_EQ(s.total(), "0.0079");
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
    const auto states = std::vector<std::function<void(Stack&)>>{
        [](Stack&) {},
        [](Stack& s) { s.layers("12"); },
        [](Stack& s) { s.layers("3"); },
        [](Stack& s) { s.layers("2.5"); },
        [](Stack& s) { s.layers("13"); },
        [](Stack& s) { s.layers("many"); },
        [](Stack& s) { s.type(Field::box_thick, top_plating, "0.002"); },
        [](Stack& s) { s.type(Field::box_thick, top_plating, "x"); },
        [](Stack& s) { s.pick(Field::cmb_oz, 1, "0.3"); },
        [](Stack& s) { s.pick(Field::cmb_oz, 0, "heavy"); },
        [](Stack& s) { s.type(Field::box_target, ""); },
        [](Stack& s) {
            s.thickness_mode();
            s.type(Field::box_thick, 0, "0.00076");
        },
        [](Stack& s) {
            s.layers("12");
            s.thickness_mode();
            s.type(Field::box_diethick, 4, "1e20");
        },
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        Stack s;
        states[i](s);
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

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

struct Figures {
    int layers;
    const char* total;
    const char* adjust;
};

std::string layers_name(const testing::TestParamInfo<Figures>& info) {
    return "Layers" + std::to_string(info.param.layers);
}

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
                    Figures{11, "0.0591", "0.0029"}, Figures{12, "0.0655", "-0.0035"}),
    layers_name);

// Thickness mode with copper row r at (r + 1) * 0.0001, every dielectric 0.01, plating 0.002.
// Rows beyond the count hold text that is not a number: they must never be read.
class ThicknessModeTotals : public testing::TestWithParam<Figures> {};

TEST_P(ThicknessModeTotals, MatchHandFiguresAndIgnoreUnusedRows) {
    const int n = GetParam().layers;
    Stack s;
    s.thickness_mode();
    for (int r = 0; r < copper_rows; ++r) {
        s.in.text(Input::copper_thickness(r)) =
            r < n ? format_fixed(Fixed::from_ticks(r + 1)) : "unused";
    }
    for (int k = 0; k < dielectric_rows; ++k) {
        s.in.text(Input::dielectric_thickness(k)) = k < std::max(n - 1, 1) ? "0.01" : "unused";
    }
    s.in.plating = "0.002";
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
                    Figures{11, "0.1106", "-0.0486"}, Figures{12, "0.1218", "-0.0598"}),
    layers_name);

TEST(Evaluate, StartUpFigures) {
    const Evaluation e = evaluate(default_stackup());
    EXPECT_EQ(e.copper_thickness[0], "0.0007");
    EXPECT_EQ(e.copper_thickness[1], "0.0007");
    EXPECT_EQ(e.copper_thickness[2], std::nullopt); // past the count
    EXPECT_EQ(e.shown(e.bottom_plating), "0.0007");
    EXPECT_EQ(e.shown(e.total), "0.0078");
    EXPECT_EQ(e.shown(e.adjust), "0.0542");
    EXPECT_EQ(e.message, msg_ok);
    EXPECT_EQ(e.stopped_at, std::nullopt);
    EXPECT_EQ(e.mode, CopperMode::weight);
    EXPECT_EQ(e.layers_in_use, 2);
    EXPECT_EQ(e.rows_reached, 2);
}

TEST(Evaluate, CountsThatMatchNoCaseStopThePass) {
    for (const char* count : {"2.5", "0", "-1", "2.00001", "13", "1e10"}) {
        Stack s;
        s.layers(count);
        EXPECT_EQ(s.total(), "") << count;
        EXPECT_EQ(s.adjust(), "") << count;
        EXPECT_EQ(s.message(), "Layers must be a whole number from 1 to 12") << count;
        EXPECT_EQ(s.out.stopped_at, Input::layer_count()) << count;
        EXPECT_EQ(s.out.layers_in_use, 0) << count;
        EXPECT_EQ(s.out.rows_reached, 0) << count;
        // No copper row is worked out past the stop.
        EXPECT_EQ(s.out.copper_thickness[0], std::nullopt) << count;
    }
}

TEST(Evaluate, AnyNotationOfACountActsAsIt) {
    for (const char* count : {"2.0", " 2", "+2", "02", "2e0", "20e-1"}) {
        Stack s;
        s.layers("4");
        s.layers(count);
        EXPECT_EQ(s.total(), "0.0078") << count;
        EXPECT_EQ(s.out.layers_in_use, 2) << count;
        EXPECT_EQ(s.out.rows_reached, 2) << count;
    }
}

TEST(Evaluate, PlatingIsCopiedRoundedAndTakenOffTheOuterRows) {
    Stack s;
    s.type(Input::plating(), "0.001");
    EXPECT_EQ(s.out.shown(s.out.bottom_plating), "0.001");
    EXPECT_EQ(s.copper(0), "0.0004");
    EXPECT_EQ(s.copper(1), "0.0004");
    EXPECT_EQ(s.total(), "0.0078");
    EXPECT_EQ(s.message(), msg_low_copper);

    s.type(Input::plating(), ".0007");
    EXPECT_EQ(s.out.shown(s.out.bottom_plating), "0.0007");
}

TEST(Evaluate, ThicknessModeExample) {
    Stack s;
    s.thickness_mode();
    s.type(Input::plating(), "0.0012");
    s.type(Input::copper_thickness(0), ".0014");
    s.type(Input::copper_thickness(1), ".0014");
    s.type(Input::dielectric_thickness(0), ".059");
    EXPECT_EQ(s.out.shown(s.out.bottom_plating), "0.0012");
    EXPECT_EQ(s.total(), "0.0642");
    EXPECT_EQ(s.adjust(), "-0.0022");
    EXPECT_EQ(s.out.copper_thickness[0], std::nullopt); // typed, never written
}

TEST(Evaluate, ThicknessModeCountsRoundedTexts) {
    Stack s;
    s.thickness_mode();
    s.type(Input::plating(), "0.00074");
    EXPECT_EQ(s.out.shown(s.out.bottom_plating), "0.0007");
    EXPECT_EQ(s.total(), "0.0078");
    s.type(Input::copper_thickness(0), "0.00076");
    EXPECT_EQ(s.total(), "0.0079");
}

TEST(Evaluate, UnknownModeLeavesCopperAlone) {
    Stack s;
    s.in.mode = "7";
    s.type(Input::copper_thickness(0), "0.001");
    EXPECT_EQ(s.out.mode, std::nullopt);
    EXPECT_EQ(s.copper(0), "0.001");
    EXPECT_EQ(s.out.copper_thickness[0], std::nullopt);
    EXPECT_EQ(s.total(), "0.0081");
}

// Nothing but the stack-up decides an evaluation: the same texts give the same result,
// whatever came before.
TEST(Evaluate, DependsOnTheTextsAlone) {
    Stack s;
    s.layers("12");
    s.type(Input::copper_weight(3), "x");
    Stackup copy = s.in;
    EXPECT_EQ(evaluate(copy), s.out);
}

// However the stack stands, an evaluation of an evaluation's own output decides the same.
TEST(Evaluate, IsAFixedPoint) {
    for (std::size_t i = 0; i < testing_support::stack_states().size(); ++i) {
        Stack s;
        testing_support::reach(s, testing_support::stack_states()[i]);
        const Stackup before = s.in;
        const Evaluation again = evaluate(s.in);
        EXPECT_EQ(again, s.out) << "state " << i;
        again.write_into(s.in);
        EXPECT_EQ(s.in, before) << "state " << i;
    }
}

// Random gestures with texts good and bad in any input: every evaluation is complete, so a
// second one over its output decides the same.
TEST(Evaluate, IsAFixedPointAfterRandomGestures) {
    const std::vector<std::string> texts = {
        "0.0007", ".005", "1",        "2",   ".5", "4", "12", "13",    "2.5",
        "0",      "-1",   "0.00042",  "0.3", "",   "x", "-",  "1e300", "922337203685477.58",
        "-0.002", "Core", "Pre-Preg", "core"};
    const std::vector<Input> inputs = {
        Input::layer_count(),    Input::copper_thickness(0), Input::plating(),
        Input::copper_weight(0), Input::dielectric_kind(0),  Input::dielectric_thickness(0),
        Input::target()};
    std::mt19937 rng(3141);
    for (int sequence = 0; sequence < 300; ++sequence) {
        Stack s;
        for (int gesture = 0; gesture < 20; ++gesture) {
            Input input = inputs[rng() % inputs.size()];
            input.row = static_cast<int>(rng() % static_cast<unsigned>(input_rows(input.kind)));
            s.in.text(input) = texts[rng() % texts.size()];
            if (rng() % 3 == 0) {
                const bool weight = read_mode(s.in.mode) == CopperMode::weight;
                s.in.mode = mode_text(weight ? CopperMode::thickness : CopperMode::weight);
            }
            s.evaluate_again();
            ASSERT_EQ(evaluate(s.in), s.out) << "sequence " << sequence;
            ASSERT_FALSE(s.message().empty());
        }
    }
}

} // namespace
} // namespace varnock

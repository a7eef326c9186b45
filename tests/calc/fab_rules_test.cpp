#include "stack_fixture.h"

#include "varnock/calc/fab_rules.h"
#include "varnock/calc/length_text.h"
#include "varnock/calc/messages.h"
#include "varnock/calc/verdict.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnock {
namespace {

using testing_support::Stack;

Length in(const char* text) {
    return parse_length(text, Unit::in).value.length;
}

Length um(std::int64_t whole, std::int64_t tenths = 0) {
    return Length::from_nm(whole * 1000 + tenths * 100);
}

struct VerdictCase {
    const char* tolerance;
    const char* total;
    Standing standing;
    const char* text;
};

class VerdictAtLimits : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictAtLimits, StandsAsWorkedByHand) {
    const VerdictCase& c = GetParam();
    const Length target = in("0.062");
    const ToleranceReading tol = read_tolerance(c.tolerance, target, Unit::in);
    ASSERT_TRUE(tol.half);
    const std::optional<Verdict> v = judge(in(c.total), target, *tol.half, Unit::in);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->standing, c.standing);
    EXPECT_EQ(v->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    PercentAndLength, VerdictAtLimits,
    testing::Values(
        VerdictCase{"10%", "0.0558", Standing::within, "Within 0.0558\u20130.0682 in"},
        VerdictCase{"10%", "0.0557", Standing::below, "0.0001 in below 0.0558\u20130.0682 in"},
        VerdictCase{"10%", "0.0682", Standing::within, "Within 0.0558\u20130.0682 in"},
        VerdictCase{"10%", "0.0683", Standing::above, "0.0001 in above 0.0558\u20130.0682 in"},
        VerdictCase{"10 %", "0.062", Standing::within, "Within 0.0558\u20130.0682 in"},
        VerdictCase{"0.005", "0.057", Standing::within, "Within 0.057\u20130.067 in"},
        VerdictCase{"0.005", "0.0569", Standing::below, "0.0001 in below 0.057\u20130.067 in"},
        VerdictCase{"0.127 mm", "0.067", Standing::within, "Within 0.057\u20130.067 in"},
        VerdictCase{"0.127mm", "0.0671", Standing::above, "0.0001 in above 0.057\u20130.067 in"},
        VerdictCase{"0%", "0.062", Standing::within, "Within 0.062\u20130.062 in"},
        VerdictCase{"0%", "0.0621", Standing::above, "0.0001 in above 0.062\u20130.062 in"}));

struct ToleranceText {
    const char* text;
    std::optional<std::int64_t> half_nm;
};

class ToleranceReadings : public testing::TestWithParam<ToleranceText> {};

TEST_P(ToleranceReadings, ReadAsPercentOrLength) {
    const ToleranceReading r = read_tolerance(GetParam().text, in("0.062"), Unit::in);
    if (GetParam().half_nm) {
        ASSERT_TRUE(r.half) << r.problem;
        EXPECT_EQ(r.half->nm(), *GetParam().half_nm);
    } else {
        EXPECT_FALSE(r.half);
        EXPECT_FALSE(r.problem.empty());
    }
}

// 0.062 in is 1,574,800 nm.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToleranceReadings,
    testing::Values(ToleranceText{"10%", 157'480}, ToleranceText{"7.5 %", 118'110},
                    ToleranceText{"100%", 1'574'800}, ToleranceText{"0%", 0},
                    ToleranceText{"0.005", 127'000}, ToleranceText{"5 mil", 127'000},
                    ToleranceText{"127um", 127'000}, ToleranceText{"101%", std::nullopt},
                    ToleranceText{"-1%", std::nullopt}, ToleranceText{"-0.001", std::nullopt},
                    ToleranceText{"ten", std::nullopt}, ToleranceText{"%", std::nullopt},
                    ToleranceText{"", std::nullopt}));

struct BoundCase {
    Checked what;
    const char* name;
    const char* value;
    Unit unit;
    const char* warning;
};

class PlausibilityBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(PlausibilityBounds, WarnJustPastEachBound) {
    const BoundCase& c = GetParam();
    const Length value = parse_length(c.value, Unit::in).value.length;
    EXPECT_EQ(implausible(c.what, c.name, value, c.unit), c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlausibilityBounds,
    testing::Values(
        BoundCase{Checked::copper, "Layer 1 thickness", "0.01", Unit::in, ""},
        BoundCase{Checked::copper, "Layer 1 thickness", "254.001um", Unit::um,
                  "Layer 1 thickness: 254 \u00b5m is thicker than any copper"},
        BoundCase{Checked::copper, "Layer 1 thickness", "35", Unit::in,
                  "Layer 1 thickness: 35 in is thicker than any copper; meant \u00b5m?"},
        BoundCase{Checked::plating, "Plating", "0.005", Unit::in, ""},
        BoundCase{Checked::plating, "Plating", "0.0051", Unit::in,
                  "Plating: 0.0051 in is thicker than any plating; meant \u00b5m?"},
        BoundCase{Checked::dielectric, "Dielectric 1 thickness", "0.25", Unit::in, ""},
        BoundCase{Checked::dielectric, "Dielectric 1 thickness", "0.2501", Unit::in,
                  "Dielectric 1 thickness: 0.2501 in is thicker than any dielectric; meant mil?"},
        BoundCase{Checked::target, "Target", "0.5", Unit::in, ""},
        BoundCase{Checked::target, "Target", "1.6", Unit::in,
                  "Target: 1.6 in is thicker than any board; meant mm?"},
        BoundCase{Checked::target, "Target", "1.6", Unit::mm,
                  "Target: 40.64 mm is thicker than any board"},
        BoundCase{Checked::total, "Total", "0.5", Unit::in, ""},
        BoundCase{Checked::total, "Total", "0.5001", Unit::in,
                  "Total: 0.5001 in is thicker than any board"}));

struct PriorityCase {
    const char* name;
    std::vector<std::pair<Input, const char*>> typed;
    const char* message;
};

class MessagePriority : public testing::TestWithParam<PriorityCase> {};

TEST_P(MessagePriority, WeightierMessageWins) {
    Stack s;
    s.thickness_mode();
    for (const auto& [input, text] : GetParam().typed) {
        s.in.text(input) = text;
    }
    s.evaluate_again();
    EXPECT_EQ(s.message(), GetParam().message);
}

const Input target = Input::target();
const Input top_copper = Input::copper_thickness(0);
const Input tolerance = Input::tolerance();

INSTANTIATE_TEST_SUITE_P(
    Table, MessagePriority,
    testing::Values(
        PriorityCase{"Fine", {}, "Everything ok!"},
        PriorityCase{
            "Slip", {{target, "1.6"}}, "Target: 1.6 in is thicker than any board; meant mm?"},
        PriorityCase{"CopperSlip",
                     {{top_copper, "35"}},
                     "Layer 1 thickness: 35 in is thicker than any copper; meant \u00b5m?"},
        PriorityCase{"StopBeatsSlip",
                     {{target, "1.6"}, {tolerance, "ten"}},
                     "Tolerance: \"ten\" is not a number"}),
    [](const testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST(MessagePriorityLowCopper, BeatsSlip) {
    Stack s;
    s.layers("4"); // row 3 is .5 oz, which the plating leaves too thin
    s.type(Input::target(), "1.6");
    EXPECT_EQ(s.message(), msg_low_copper);
    s.type(Input::copper_weight(3), "1");
    EXPECT_EQ(s.message(), "Target: 1.6 in is thicker than any board; meant mm?");
}

TEST(Verdict, ComesWithTheMessageNotInsteadOfIt) {
    Stack s; // two layers: Total 0.0078 in against 0.062 in ± 10 %
    ASSERT_TRUE(s.out.verdict);
    EXPECT_EQ(s.out.verdict->text, "0.048 in below 0.0558\u20130.0682 in");
    EXPECT_EQ(s.message(), msg_ok);
}

TEST(Verdict, ToleranceThatDoesNotReadStopsAndMarksIt) {
    Stack s;
    s.type(Input::tolerance(), "-3%");
    EXPECT_FALSE(s.out.verdict);
    EXPECT_EQ(s.out.stopped_at, Input::tolerance());
}

struct PressCase {
    const char* name;
    int layers;
    std::vector<Length> copper;
    std::vector<int> fill_percent;
    std::vector<GapKind> kinds;
    std::vector<Length> sheets;
    std::vector<Length> pressed;
};

class Pressing : public testing::TestWithParam<PressCase> {};

TEST_P(Pressing, MatchesHandFigures) {
    const PressCase& c = GetParam();
    std::vector<Fixed> fills;
    for (const int f : c.fill_percent) {
        fills.push_back(Fixed::from_ticks(f * Fixed::scale));
    }
    std::vector<Length> pressed(c.sheets.size());
    press_gaps(c.layers, c.copper, fills, c.kinds, c.sheets, pressed);
    EXPECT_EQ(pressed, c.pressed);
}

constexpr GapKind pp = GapKind::pre_preg;
constexpr GapKind core = GapKind::core;

std::vector<Length> repeat(int n, Length l) {
    return std::vector<Length>(static_cast<std::size_t>(n), l);
}

std::vector<Length> twelve_layers_pressed() {
    std::vector<Length> p = repeat(11, um(30));
    p.front() = um(65);
    p.back() = um(65);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, Pressing,
    testing::Values(
        PressCase{"OneLayer", 1, {um(35)}, {100}, {pp}, {um(100)}, {um(100)}},
        PressCase{
            "TwoLayersOuterFoilIsFull", 2, {um(35), um(35)}, {30, 30}, {pp}, {um(100)}, {um(100)}},
        // Row 1 at 30 % leaves 24.5 µm open, row 2 at 70 % leaves 10.5 µm.
        PressCase{"FourLayersCoreBetween",
                  4,
                  repeat(4, um(35)),
                  {100, 30, 70, 100},
                  {pp, core, pp},
                  {um(100), um(200), um(100)},
                  {um(75, 5), um(200), um(89, 5)}},
        PressCase{"ThreeLayersOdd",
                  3,
                  repeat(3, um(35)),
                  {100, 0, 100},
                  {pp, pp},
                  {um(50), um(50)},
                  {um(15), um(15)}},
        // Fill 0 takes all of row 1, fill 100 none of row 2, fill 50 half of row 3.
        PressCase{"FiveLayersFillsZeroAndFull",
                  5,
                  repeat(5, um(18)),
                  {100, 0, 100, 50, 100},
                  {core, pp, pp, core},
                  {um(150), um(100), um(100), um(150)},
                  {um(150), um(82), um(91), um(150)}},
        PressCase{"TwelveLayers", 12, repeat(12, um(35)), std::vector<int>(12, 0),
                  std::vector<GapKind>(11, pp), repeat(11, um(100)), twelve_layers_pressed()},
        PressCase{"PressedBelowZero",
                  4,
                  repeat(4, um(35)),
                  {100, 0, 0, 100},
                  {pp, core, pp},
                  {um(20), um(100), um(20)},
                  {um(-15), um(100), um(-15)}}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST(PressingPass, UntickedChangesNothingTickedTakesTheEtchedCopper) {
    Stack s;
    s.layers("4");
    const Length unpressed = *s.out.total;
    s.in.press = true;
    s.evaluate_again();
    ASSERT_TRUE(s.out.total) << s.message();
    // Row 1 is 1 oz (35,560 nm) and row 2 .5 oz (17,780 nm), both Signal at 30 %, each beside a
    // Pre-Preg; the Core between them keeps its thickness.
    EXPECT_EQ((unpressed - *s.out.total)->nm(), 24'892 + 12'446);
    EXPECT_EQ(s.out.pressed[1], in("0.005"));
    EXPECT_FALSE(s.out.pressed[3]);
    EXPECT_EQ(s.out.default_fill[0], "100");
    EXPECT_EQ(s.out.default_fill[1], "30");
}

TEST(PressingPass, TypedFillAndTypeDefaultCount) {
    Stack s;
    s.layers("4");
    s.in.press = true;
    s.in.copper[1].type = "Plane"; // 70 %: 10,668 nm open
    s.in.fill[2] = "100";          // nothing open
    s.evaluate_again();
    EXPECT_EQ(s.out.default_fill[1], "70");
    EXPECT_EQ(s.out.pressed[0], Length::from_nm(127'000 - 10'668));
    EXPECT_EQ(s.out.pressed[2], in("0.005"));
}

struct PressStop {
    Input input;
    const char* text;
    const char* message;
};

class PressingStops : public testing::TestWithParam<PressStop> {};

TEST_P(PressingStops, NameTheField) {
    Stack s;
    s.layers("4");
    s.in.press = true;
    s.type(GetParam().input, GetParam().text);
    EXPECT_EQ(s.message(), GetParam().message);
    EXPECT_EQ(s.out.stopped_at, GetParam().input);
    EXPECT_FALSE(s.out.total);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PressingStops,
    testing::Values(
        PressStop{Input::copper_fill(1), "101", "Layer 2 Cu fill: \"101\" must be 0 to 100"},
        PressStop{Input::copper_fill(2), "-1", "Layer 3 Cu fill: \"-1\" must be 0 to 100"},
        PressStop{Input::dielectric_thickness(0), ".0005",
                  "Dielectric 1: pressed below zero, the copper beside it needs more pre-preg"}));

struct SymmetryCase {
    const char* name;
    int layers;
    std::vector<Length> copper;
    std::vector<std::string> kinds;
    std::vector<Length> dielectrics;
    Unit unit;
    const char* text;
};

class Symmetry : public testing::TestWithParam<SymmetryCase> {};

TEST_P(Symmetry, NamesFirstPairThatDiffers) {
    const SymmetryCase& c = GetParam();
    EXPECT_EQ(symmetry(c.layers, c.copper, c.kinds, c.dielectrics, um(18), um(18), c.unit), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    EvenAndOdd, Symmetry,
    testing::Values(SymmetryCase{"One", 1, {um(35)}, {"Core"}, {um(100)}, Unit::in, "Symmetric"},
                    SymmetryCase{"TwoDiffer",
                                 2,
                                 {in("0.0021"), in("0.0007")},
                                 {"Core"},
                                 {um(100)},
                                 Unit::in,
                                 "Not symmetric: layer 1 0.0021 in, layer 2 0.0007 in"},
                    SymmetryCase{"Four",
                                 4,
                                 {um(35), um(18), um(18), um(35)},
                                 {"Pre-Preg", "Core", "Pre-Preg"},
                                 {um(100), um(200), um(100)},
                                 Unit::in,
                                 "Symmetric"},
                    SymmetryCase{"FourInnerDiffer",
                                 4,
                                 {um(35), um(18), um(35), um(35)},
                                 {"Pre-Preg", "Core", "Pre-Preg"},
                                 {um(100), um(200), um(100)},
                                 Unit::um,
                                 "Not symmetric: layer 2 18 \u00b5m, layer 3 35 \u00b5m"},
                    SymmetryCase{"ThreeKinds",
                                 3,
                                 repeat(3, um(35)),
                                 {"Pre-Preg", "Core"},
                                 {um(100), um(100)},
                                 Unit::mm,
                                 "Not symmetric: dielectric 1 Pre-Preg, dielectric 2 Core"},
                    SymmetryCase{"FiveMiddleCopperIsItsOwnMirror",
                                 5,
                                 {um(35), um(18), um(70), um(18), um(35)},
                                 {"Core", "Pre-Preg", "Pre-Preg", "Core"},
                                 repeat(4, um(100)),
                                 Unit::mm,
                                 "Symmetric"},
                    SymmetryCase{"FiveThickness",
                                 5,
                                 repeat(5, um(35)),
                                 {"Core", "Pre-Preg", "Pre-Preg", "Core"},
                                 {um(150), um(100), um(90), um(150)},
                                 Unit::mm,
                                 "Not symmetric: dielectric 2 0.1 mm, dielectric 3 0.09 mm"}),
    [](const testing::TestParamInfo<SymmetryCase>& info) { return info.param.name; });

TEST(SymmetryPass, UsesPressedThicknesses) {
    Stack s;
    s.thickness_mode();
    s.layers("4");
    s.in.fill[1] = "0";
    s.evaluate_again();
    EXPECT_EQ(s.out.symmetry, "Symmetric") << s.message();
    s.in.press = true;
    s.evaluate_again();
    // Row 1 at 0 % takes all its 0.0007 in from the pre-preg above it, row 2 at 30 % less.
    EXPECT_EQ(s.out.symmetry, "Not symmetric: dielectric 1 0.0043 in, dielectric 3 0.0045 in");
}

} // namespace
} // namespace varnock

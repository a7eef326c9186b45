#include "stack_fixture.h"

#include "varnock/calc/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace varnock {
namespace {

using testing_support::Stack;

// A fab-sheet stack in the window's unit: 1 oz outer copper with 25 um plating over 1.5 mm.
struct MetricCase {
    const char* name;
    Unit unit;
    const char* plating;
    const char* dielectric;
    const char* target;
    const char* outer; // each outer row's copper less the plating
    const char* bottom_plating;
    const char* total;
    const char* adjust;
};

class MetricStack : public testing::TestWithParam<MetricCase> {};

TEST_P(MetricStack, FiguresAreWrittenInTheWindowsUnit) {
    const MetricCase& c = GetParam();
    Stack s;
    s.in.unit = c.unit;
    s.in.plating = c.plating;
    s.in.dielectric[0].thickness = c.dielectric;
    s.type(Input::target(), c.target);
    EXPECT_EQ(s.copper(0), c.outer);
    EXPECT_EQ(s.copper(1), c.outer);
    EXPECT_EQ(s.out.shown(s.out.bottom_plating), c.bottom_plating);
    EXPECT_EQ(s.total(), c.total);
    EXPECT_EQ(s.adjust(), c.adjust);
    // 25 um of plating leaves 10.56 um of a 35.56 um ounce: below 0.0005 in.
    EXPECT_EQ(s.message(), msg_low_copper);
    // 25,000 + 10,560 + 1,500,000 + 10,560 + 25,000 nm, whatever the unit.
    EXPECT_EQ(s.out.total, Length::from_nm(1'571'120));
}

INSTANTIATE_TEST_SUITE_P(
    Units, MetricStack,
    testing::Values(MetricCase{"Millimetres", Unit::mm, "0.025", "1.5", "1.6", "0.0106", "0.025",
                               "1.5711", "0.0289"},
                    MetricCase{"Micrometres", Unit::um, "25", "1500", "1600", "10.6", "25",
                               "1571.1", "28.9"},
                    MetricCase{"MilsTyped", Unit::mil, "25um", "1.5mm", "1.6 mm", "0.42", "0.98",
                               "61.86", "1.14"},
                    MetricCase{"InchesTyped", Unit::in, "25 um", "1.5 MM", "1.6mm", "0.0004",
                               "0.001", "0.0619", "0.0011"}),
    [](const testing::TestParamInfo<MetricCase>& info) { return std::string(info.param.name); });

struct InnerCase {
    Unit unit;
    const char* weight;
    const char* inner;
};

class InnerCopper : public testing::TestWithParam<InnerCase> {};

TEST_P(InnerCopper, KeepsEveryDigitOfTheProductInTheUnit) {
    Stack s;
    s.in.unit = GetParam().unit;
    s.in.plating = "0";
    s.layers("3");
    s.type(Input::copper_weight(1), GetParam().weight);
    EXPECT_EQ(s.copper(1), GetParam().inner);
}

INSTANTIATE_TEST_SUITE_P(
    Units, InnerCopper,
    testing::Values(InnerCase{Unit::in, "1", "0.0014"}, InnerCase{Unit::mil, "1", "1.4"},
                    InnerCase{Unit::mm, "1", "0.03556"}, InnerCase{Unit::um, "1", "35.56"},
                    InnerCase{Unit::in, "1/2", "0.0007"}, InnerCase{Unit::um, "H", "17.78"},
                    InnerCase{Unit::mm, "2 oz", "0.07112"}, InnerCase{Unit::mil, "\u00bd", "0.7"},
                    InnerCase{Unit::in, "0.3", "0.00042"},
                    InnerCase{Unit::um, "0.0001", "0.003556"}));

TEST(Units, TheLowCopperLimitIsExactlyFiveTenThousandthsOfAnInch) {
    Stack s;
    s.in.unit = Unit::um;
    s.type(Input::plating(), "22.86"); // 35.56 - 22.86 = 12.7 um = 0.0005 in
    EXPECT_EQ(s.message(), msg_ok);
    s.type(Input::plating(), "22.861");
    EXPECT_EQ(s.message(), msg_low_copper);
    s.type(Input::plating(), "0.9 mil"); // 1.4 - 0.9 = 0.5 mil
    EXPECT_EQ(s.message(), msg_ok);
}

TEST(Units, AnUnknownUnitStopsThePassAndNamesTheField) {
    Stack s;
    s.type(Input::plating(), "25 nm");
    EXPECT_EQ(s.message(), "Plating: \"25 nm\" is not a number");
    EXPECT_EQ(s.out.stopped_at, Input::plating());
    EXPECT_EQ(s.total(), "");
    s.type(Input::plating(), "25 um");
    s.thickness_mode();
    s.type(Input::copper_thickness(1), "1 cm");
    EXPECT_EQ(s.message(), "Layer 2 thickness: \"1 cm\" is not a number");
    EXPECT_EQ(s.out.stopped_at, Input::copper_thickness(1));
}

TEST(Units, AnUnsuffixedMetricCopperIsNoLongerReadAsInches) {
    Stack s;
    s.in.unit = Unit::um;
    s.thickness_mode();
    s.type(Input::plating(), "0");
    s.type(Input::copper_thickness(0), "35");
    s.type(Input::copper_thickness(1), "35");
    s.type(Input::dielectric_thickness(0), "100");
    EXPECT_EQ(s.total(), "170");
}

// Random stacks typed in random units, against the sum in nanometres worked out here from the
// digits each field was given.
struct TypedValue {
    std::string text;
    std::int64_t nm;
};

TypedValue random_length(std::mt19937_64& rng, Unit window) {
    std::uniform_int_distribution<int> pick_unit(0, 4);
    std::uniform_int_distribution<std::int64_t> millionths(0, 3'000'000'000); // up to 3000 units
    const int u = pick_unit(rng);
    const Unit unit = u == 4 ? window : all_units[static_cast<std::size_t>(u)];
    const std::int64_t v = millionths(rng) / (unit == Unit::mm ? 1000 : 1); // keep mm sane
    std::string digits = std::to_string(v);
    digits.insert(0, digits.size() < 7 ? 7 - digits.size() : 0, '0');
    std::string text = digits.substr(0, digits.size() - 6) + "." + digits.substr(digits.size() - 6);
    std::int64_t nm = 0;
    switch (unit) {
    case Unit::in: // ticks of 0.0001 in, half up
        nm = (v / 100 + (v % 100 >= 50 ? 1 : 0)) * 2'540;
        break;
    case Unit::mil: // 25,400 nm per mil: v * 0.0254 nm, half up
        nm = (v * 254 + 5'000) / 10'000;
        break;
    case Unit::mm:
        nm = v;
        break;
    case Unit::um: // v millionths of a micrometre
        nm = (v + 500) / 1'000;
        break;
    }
    static const char* const suffixes[] = {"in", " mil", "MM", " \u00b5m"};
    if (u != 4) {
        text += suffixes[u];
    }
    return {text, nm};
}

TEST(Units, RandomStacksTotalTheirSumInNanometres) {
    std::mt19937_64 rng(20261213);
    for (int trial = 0; trial < 3000; ++trial) {
        Stack s;
        s.in.unit = all_units[static_cast<std::size_t>(trial % 4)];
        s.in.mode = mode_text(CopperMode::thickness);
        const int layers = 1 + static_cast<int>(rng() % copper_rows);
        s.in.layers = std::to_string(layers);
        const TypedValue plating = random_length(rng, s.in.unit);
        s.in.plating = plating.text;
        std::int64_t sum = plating.nm;
        for (int r = 0; r < layers; ++r) {
            const TypedValue copper = random_length(rng, s.in.unit);
            s.in.copper[static_cast<std::size_t>(r)].thickness = copper.text;
            sum += copper.nm;
            if (r < dielectric_rows && (r < layers - 1 || layers == 1)) {
                const TypedValue gap = random_length(rng, s.in.unit);
                s.in.dielectric[static_cast<std::size_t>(r)].thickness = gap.text;
                sum += gap.nm;
            }
        }
        if (layers > 1) {
            sum += plating.nm;
        }
        s.evaluate_again();
        ASSERT_EQ(s.out.total, Length::from_nm(sum)) << "trial " << trial;
        ASSERT_EQ(s.total(), format_length(Length::from_nm(sum), s.in.unit));
    }
}

} // namespace
} // namespace varnock

namespace varnock {
namespace {

Stackup thickness_stack() {
    Stackup s = default_stackup();
    s.mode = mode_text(CopperMode::thickness);
    s.layers = "4";
    s.copper[0].thickness = "0.0014";
    s.copper[1].thickness = "35 um"; // typed with its own unit
    s.copper[2].thickness = "0.00042";
    s.copper[3].thickness = "1.4 mil";
    s.dielectric[0].thickness = "0.0625";
    s.dielectric[1].thickness = "0.2mm";
    s.dielectric[2].thickness = "0.0071";
    s.plating = "0.0007";
    s.target = "0.062";
    return s;
}

TEST(UnitSwitch, BackAndForthChangesNoFigure) {
    const Stackup start = thickness_stack();
    const Evaluation before = evaluate(start);
    Stackup s = start;
    for (int round = 0; round < 50; ++round) {
        for (Unit u : {Unit::mm, Unit::um, Unit::mil, Unit::in, Unit::um, Unit::in}) {
            s = in_unit(s, u);
            const Evaluation e = evaluate(s);
            ASSERT_EQ(e.message, before.message) << unit_key(u);
            ASSERT_EQ(e.total, before.total) << unit_key(u);
            ASSERT_EQ(e.adjust, before.adjust) << unit_key(u);
        }
    }
    // Back in inches every text is the one typed, and the stack-up is the one it started as.
    EXPECT_EQ(s, start);
    EXPECT_EQ(evaluate(s), before);
}

TEST(UnitSwitch, RewritesEveryLengthFromItsExactValue) {
    Stackup s = in_unit(thickness_stack(), Unit::mm);
    EXPECT_EQ(s.dielectric[0].thickness, "1.5875");
    EXPECT_EQ(s.dielectric[1].thickness, "0.2");
    EXPECT_EQ(s.copper[1].thickness, "0.035");
    EXPECT_EQ(s.copper[2].thickness, "0.0102"); // 0.00042 in counts as 0.0004 in
    s = in_unit(s, Unit::um);
    EXPECT_EQ(s.dielectric[0].thickness, "1587.5");
    EXPECT_EQ(s.copper[3].thickness, "35.6"); // 35.56 um, shown at 0.1 um
    EXPECT_EQ(evaluate(s).shown(evaluate(s).total), "2119.7");
    s = in_unit(s, Unit::mil);
    EXPECT_EQ(s.dielectric[1].thickness, "7.87");
    EXPECT_EQ(s.copper[3].thickness, "1.4");
}

} // namespace
} // namespace varnock

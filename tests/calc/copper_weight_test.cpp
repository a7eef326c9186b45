#include "stack_fixture.h"

#include "varnock/calc/copper_places.h"
#include "varnock/calc/messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnock {
namespace {

using testing_support::Stack;

struct WeightCase {
    const char* name;
    const char* weight;
    const char* inner; // an inner row's thickness
    const char* outer; // an outer row's thickness with the default plating 0.0007
    bool warns;
};

class WeightTable : public testing::TestWithParam<WeightCase> {};

TEST_P(WeightTable, InnerAndOuterRowsFollowTheWeight) {
    Stack s;
    s.layers("3");
    s.type(Input::copper_weight(0), GetParam().weight);
    s.type(Input::copper_weight(1), GetParam().weight);
    s.type(Input::copper_weight(2), "1");
    EXPECT_EQ(s.copper(1), GetParam().inner);
    EXPECT_EQ(s.copper(0), GetParam().outer);
    EXPECT_EQ(s.message(), GetParam().warns ? msg_low_copper : msg_ok);
}

INSTANTIATE_TEST_SUITE_P(
    ListWeights, WeightTable,
    testing::Values(WeightCase{"Half", ".5", "0.0007", "0", true},
                    WeightCase{"One", "1", "0.0014", "0.0007", false},
                    WeightCase{"Two", "2", "0.0028", "0.0021", false},
                    WeightCase{"Three", "3", "0.0042", "0.0035", false},
                    WeightCase{"Four", "4", "0.0056", "0.0049", false},
                    // Typed weights: inner rows keep every digit.
                    WeightCase{"TypedThreeTenths", "0.3", "0.00042", "-0.0003", true},
                    WeightCase{"TypedOneAndAHalf", "1.5", "0.0021", "0.0014", false}),
    [](const testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

struct PlatingCase {
    const char* name;
    const char* plating;
    const char* outer;
    bool warns;
};

class PlatingTable : public testing::TestWithParam<PlatingCase> {};

TEST_P(PlatingTable, OuterCopperIsTestedAfterThePlatingIsTakenOff) {
    Stack s;
    s.type(Input::plating(), GetParam().plating);
    EXPECT_EQ(s.copper(0), GetParam().outer);
    EXPECT_EQ(s.copper(1), GetParam().outer);
    EXPECT_EQ(s.message(), GetParam().warns ? msg_low_copper : msg_ok);
    EXPECT_EQ(s.total(), "0.0078"); // what the plating adds, the outer rows give back
}

INSTANTIATE_TEST_SUITE_P(
    Plating, PlatingTable,
    testing::Values(PlatingCase{"LeavesTooLittle", "0.001", "0.0004", true},
                    PlatingCase{"LeavesTheLeastAllowed", "0.0009", "0.0005", false},
                    PlatingCase{"ExceedsTheCopper", "0.002", "-0.0006", true},
                    PlatingCase{"None", "0", "0.0014", false}),
    [](const testing::TestParamInfo<PlatingCase>& info) { return std::string(info.param.name); });

TEST(CopperWeight, InnerTextWithFiveDecimalsCountsRounded) {
    Stack s;
    s.layers("3");
    s.type(Input::copper_weight(1), "0.3");
    EXPECT_EQ(s.copper(1), "0.00042");
    // 0.0007 + 0.0007 + 0.005 + 0.0004 + 0.005 + 0 + 0.0007
    EXPECT_EQ(s.total(), "0.0125");
}

TEST(CopperWeight, TheWarningGoesWhenItsCauseGoes) {
    Stack s;
    s.layers("3");
    EXPECT_EQ(s.message(), msg_low_copper);
    s.type(Input::copper_weight(2), "1");
    EXPECT_EQ(s.message(), msg_ok);
    s.type(Input::plating(), "0.001");
    EXPECT_EQ(s.message(), msg_low_copper);
    s.type(Input::plating(), "0.0009");
    EXPECT_EQ(s.message(), msg_ok);
}

TEST(CopperWeight, TooltipMarksExactlyTheOuterRowsOfThePresentCount) {
    Stack s;
    auto expect_outer = [&s](auto is_outer) {
        for (int r = 0; r < copper_rows; ++r) {
            EXPECT_EQ(s.out.outer[r], is_outer(r)) << s.in.layers << " row " << r;
            EXPECT_EQ(s.out.tooltips[r], is_outer(r) ? tip_outer_row : "") << r;
        }
    };
    s.layers("4");
    expect_outer([](int r) { return r == 0 || r == 3; });
    s.layers("2");
    expect_outer([](int r) { return r <= 1; });
    s.layers("1");
    expect_outer([](int r) { return r == 0; });
    // 2.5 stops the pass before any row is walked.
    s.layers("2.5");
    expect_outer([](int) { return false; });
    EXPECT_EQ(s.out.rows_reached, 0);
    s.thickness_mode();
    for (int r = 0; r < copper_rows; ++r) {
        EXPECT_EQ(s.out.tooltips[r], "") << r;
    }
}

TEST(CopperWeight, BackInWeightModeATypedThicknessIsWorkedOutAgain) {
    Stack s;
    s.layers("4");
    const std::string row1 = s.copper(1);
    s.thickness_mode();
    EXPECT_EQ(s.out.mode, CopperMode::thickness);
    EXPECT_EQ(s.copper(1), row1);

    s.type(Input::copper_thickness(1), "0.01");
    EXPECT_EQ(s.total(), "0.0278");
    s.in.mode = mode_text(CopperMode::weight);
    s.evaluate_again();
    EXPECT_EQ(s.out.mode, CopperMode::weight);
    EXPECT_EQ(s.copper(1), "0.0014");
}

TEST(CopperWeight, RowsBeyondTheCountAreNotTouched) {
    Stack s;
    s.in.text(Input::copper_thickness(5)) = "keep";
    s.in.text(Input::copper_weight(5)) = "junk";
    s.layers("4");
    EXPECT_EQ(s.copper(5), "keep");
    EXPECT_EQ(s.out.copper_thickness[5], std::nullopt);
    EXPECT_EQ(s.message(), msg_low_copper);
}

// Weights the user has not set follow their place when the count changes; set ones stay.
struct PlaceCase {
    const char* name;
    const char* layers;
    std::vector<int> set; // rows whose weight the user set, to "2"
    const char* weights;  // rows 0..11 after the change, one letter each: h .5, o 1, t 2
};

class Places : public testing::TestWithParam<PlaceCase> {};

TEST_P(Places, WeightsNotSetFollowTheirPlace) {
    const PlaceCase& c = GetParam();
    Stackup s = default_stackup();
    WeightsSet set{};
    for (int r : c.set) {
        set.at(static_cast<std::size_t>(r)) = true;
        s.copper.at(static_cast<std::size_t>(r)).ounces = "2";
    }
    s.layers = c.layers;
    follow_places(s, set);
    std::string weights;
    for (const CopperRowTexts& row : s.copper) {
        weights += row.ounces == ".5" ? 'h' : row.ounces == "1" ? 'o' : 't';
    }
    EXPECT_EQ(weights, c.weights);
    if (evaluate(s).layers_in_use > 1) {
        // Nothing the user left alone warns of too little copper.
        EXPECT_EQ(evaluate(s).message, msg_ok);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CopperWeight, Places,
    testing::Values(
        PlaceCase{"Two", "2", {}, "oohhhhhhhhho"}, PlaceCase{"Four", "4", {}, "ohhohhhhhhho"},
        PlaceCase{"Six", "6", {}, "ohhhhohhhhho"}, PlaceCase{"Eight", "8", {}, "ohhhhhhohhho"},
        PlaceCase{"Twelve", "12", {}, "ohhhhhhhhhho"}, PlaceCase{"One", "1", {}, "oohhhhhhhhho"},
        PlaceCase{"SetOnesStay", "4", {1, 3}, "oththhhhhhho"},
        PlaceCase{"NoWholeCountChangesNothing", "13", {}, "oohhhhhhhhho"},
        PlaceCase{"UnreadableCountChangesNothing", "four", {}, "oohhhhhhhhho"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace varnock

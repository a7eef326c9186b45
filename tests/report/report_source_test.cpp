// The report's facts, from a stack-up worked out as the window would: which layers it lists,
// its figures, the warning and the field that stopped the calculation.
#include "varnock/calc/evaluate.h"
#include "varnock/calc/messages.h"
#include "varnock/report/report_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varnock {
namespace {

// The stack-up as the window opens, with the change a case makes.
Stackup stack(const std::function<void(Stackup&)>& change = {}) {
    Stackup t = default_stackup();
    evaluate(t).write_into(t);
    if (change) {
        change(t);
    }
    return t;
}

std::vector<std::string> names(const StackupReport& r) {
    std::vector<std::string> out;
    for (const ReportLayer& layer : r.layers) {
        out.push_back(layer.name.empty() ? layer.kind : layer.name);
    }
    return out;
}

struct Case {
    const char* what;
    std::function<void(Stackup&)> change;
    std::vector<std::string> layers; // names, or kinds of dielectrics
    std::string total, adjust, stopped_by;
    bool warning;
};

TEST(ReportSource, LayersFiguresAndNotices) {
    using V = std::vector<std::string>;
    const std::vector<Case> cases = {
        {"start-up",
         {},
         V{"Top plating", "1", "Pre-Preg", "2", "Bottom plating"},
         "0.0078",
         "0.0542",
         "",
         false},
        // One layer counts its dielectric and no bottom plating.
        {"one layer", [](Stackup& t) { t.layers = "1"; }, V{"Top plating", "1", "Pre-Preg"},
         "0.0064", "0.0556", "", false},
        {"three layers, outer .5 oz", [](Stackup& t) { t.layers = "3"; },
         V{"Top plating", "1", "Pre-Preg", "2", "Core", "3", "Bottom plating"}, "0.0135", "0.0485",
         "", true},
        {"twelve layers",
         [](Stackup& t) { t.layers = "12.0"; },
         {},
         "0.0655",
         "-0.0035",
         "",
         false},
        {"a dielectric that is no number", [](Stackup& t) { t.dielectric[0].thickness = "5 cm"; },
         V{"Top plating", "1", "Pre-Preg", "2", "Bottom plating"}, "", "", "Dielectric 1 thickness",
         false},
        {"a layer count that is no whole number", [](Stackup& t) { t.layers = "2.5"; }, V{}, "", "",
         "Layers", false},
        {"a weight that is no number", [](Stackup& t) { t.copper[1].ounces = "one"; },
         V{"Top plating", "1", "Pre-Preg", "2", "Bottom plating"}, "", "", "Layer 2 Cu oz", false},
        {"a Total beyond the range",
         [](Stackup& t) {
             t.mode = mode_text(CopperMode::thickness);
             t.copper[0].thickness = "5e14";
             t.copper[1].thickness = "5e14";
         },
         V{"Top plating", "1", "Pre-Preg", "2", "Bottom plating"}, "", "", "Total", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StackupReport r = make_report(stack(c.change), "", "2026-01-02");
        if (!c.layers.empty() || !c.stopped_by.empty()) {
            EXPECT_EQ(names(r), c.layers);
        }
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(r.adjust, c.adjust);
        EXPECT_EQ(r.stopped_by, c.stopped_by);
        EXPECT_EQ(r.warning, c.warning);
        EXPECT_EQ(r.has_notice(), c.warning || !c.stopped_by.empty());
        EXPECT_EQ(r.title, "Untitled stack-up");
        EXPECT_EQ(r.date, "2026-01-02");
    }
    // Twelve layers: both platings, twelve copper layers and eleven dielectrics.
    EXPECT_EQ(make_report(stack([](Stackup& t) { t.layers = "12"; }), "", "").layers.size(), 25u);
}

TEST(ReportSource, TextsAsTheWindowShowsThem) {
    const StackupReport r = make_report(stack([](Stackup& t) {
                                            t.layers = "4";
                                            t.copper[1].type = "Plane";
                                            t.copper[2].ounces = "0.3";
                                            t.dielectric[1].kind = "core";
                                        }),
                                        "board.tec", "2026-01-02");
    EXPECT_EQ(r.title, "board.tec");
    EXPECT_EQ(r.layer_count, "4");
    EXPECT_TRUE(r.copper_weight);
    ASSERT_EQ(r.layers.size(), 9u);
    // Each with the exact length it counts as: an inch text to 0.0001 in.
    const std::vector<ReportLayer> expected = {
        {Material::plating, "Top plating", "Plating", "", "0.0007", Length::from_nm(17780)},
        {Material::copper, "1", "Signal", "1", "0.0007", Length::from_nm(17780)},
        {Material::prepreg, "", "Pre-Preg", "", ".005", Length::from_nm(127000)},
        {Material::copper, "2", "Plane", "1", "0.0014", Length::from_nm(35560)},
        // A kind the sketch does not know keeps its text and gets no pattern of its own.
        {Material::other_dielectric, "", "core", "", ".005", Length::from_nm(127000)},
        // An inner layer keeps every digit of its weight times 0.0014.
        {Material::copper, "3", "Signal", "0.3", "0.00042", Length::from_nm(10160)},
        {Material::prepreg, "", "Pre-Preg", "", ".005", Length::from_nm(127000)},
        {Material::copper, "4", "Signal", ".5", "0", Length::from_nm(0)},
        {Material::plating, "Bottom plating", "Plating", "", "0.0007", Length::from_nm(17780)},
    };
    EXPECT_EQ(r.layers, expected);
    EXPECT_EQ(r.target, "0.062");
    EXPECT_TRUE(r.warning);
    EXPECT_EQ(r.message, msg_low_copper);
}

TEST(ReportSource, ThicknessModeKeepsTypedThicknesses) {
    const StackupReport r = make_report(stack([](Stackup& t) {
                                            t.mode = mode_text(CopperMode::thickness);
                                            t.plating = "0.0012";
                                            t.copper[0].thickness = ".0014";
                                            t.copper[1].thickness = ".0014";
                                            t.dielectric[0].thickness = ".059";
                                        }),
                                        "", "");
    EXPECT_FALSE(r.copper_weight);
    EXPECT_EQ(r.layers[1].thickness, ".0014");
    EXPECT_EQ(r.layers.back().thickness, "0.0012");
    EXPECT_EQ(r.total, "0.0642");
    EXPECT_EQ(r.adjust, "-0.0022");
    EXPECT_FALSE(r.has_notice());
}

// The thickness column is in the window's unit: a text that names another unit is written in
// it, one that names none or the same unit stays as typed.
TEST(ReportSource, ThicknessesTypedInAnotherUnitAreShownInTheWindowsUnit) {
    const StackupReport r = make_report(stack([](Stackup& t) {
                                            t.mode = mode_text(CopperMode::thickness);
                                            t.plating = "17.78um";
                                            t.copper[0].thickness = "1.4 mil";
                                            t.copper[1].thickness = ".0014in";
                                            t.dielectric[0].thickness = "1.5 MM";
                                            t.target = "1.6mm";
                                        }),
                                        "", "");
    ASSERT_EQ(r.layers.size(), std::size_t{5});
    EXPECT_EQ(r.layers[0].thickness, "0.0007");
    EXPECT_EQ(r.layers[1].thickness, "0.0014");
    EXPECT_EQ(r.layers[2].thickness, "0.0591");
    EXPECT_EQ(r.layers[3].thickness, ".0014in");
    EXPECT_EQ(r.target, "0.063");
    EXPECT_EQ(r.total, "0.0633");
}

TEST(ReportUnits, MillimetresAndMicrometres) {
    struct Unit {
        const char* inches;
        const char* mm;
        const char* um;
    };
    const Unit units[] = {
        {".0007", "0.018", "17.8"},
        {"0.0014", "0.036", "35.6"},
        {".005", "0.127", "127.0"},
        {"0.062", "1.575", "1574.8"},
        {"0.0025", "0.064", "63.5"},  // 0.0635 mm exactly: half-way, rounded away from zero
        {"0.00042", "0.011", "10.7"}, // the digits past the fourth count
        {"-0.0006", "-0.015", "-15.2"},
        {"-0.00001", "0.000", "-0.3"},
        {"0", "0.000", "0.0"},
        {" 1e-3 ", "0.025", "25.4"},
        {"abc", "", ""},
        {"", "", ""},
    };
    for (const Unit& u : units) {
        SCOPED_TRACE(u.inches);
        EXPECT_EQ(millimetres(u.inches), u.mm);
        EXPECT_EQ(micrometres(u.inches), u.um);
    }
}

} // namespace
} // namespace varnock

#include "stack_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnock {
namespace {

using testing_support::Stack;

// The cross-section as text: a copper layer as "-", a Core gap as "C", a Pre-Preg gap as "P",
// an empty gap as " ", and a row or gap the drawing does not reach as "." or " ".
std::string picture(const CrossSection& c) {
    std::string out;
    for (int r = 0; r < copper_rows; ++r) {
        out += r < c.copper_layers ? '-' : '.';
        if (r == dielectric_rows) {
            break;
        }
        const GapKind gap = c.gaps[static_cast<std::size_t>(r)];
        out += gap == GapKind::core ? 'C' : gap == GapKind::pre_preg ? 'P' : ' ';
    }
    return out;
}

struct CrossSectionCase {
    const char* name;
    const char* layers;
    std::vector<std::pair<int, const char*>> kinds;
    const char* expected;
};

class CrossSections : public testing::TestWithParam<CrossSectionCase> {};

TEST_P(CrossSections, ShowTheStack) {
    Stack s;
    for (const auto& [gap, kind] : GetParam().kinds) {
        s.type(Input::dielectric_kind(gap), kind);
    }
    s.layers(GetParam().layers);
    EXPECT_EQ(picture(s.out.cross_section), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, CrossSections,
    testing::Values(
        CrossSectionCase{"OneLayer", "1", {}, "- . . . . . . . . . . ."},
        CrossSectionCase{"TwoLayers", "2", {}, "-P- . . . . . . . . . ."},
        CrossSectionCase{"TwelveLayers", "12", {}, "-P-C-P-C-P-C-P-C-P-C-P-"},
        CrossSectionCase{
            "PickedKinds", "3", {{0, "Core"}, {1, "Pre-Preg"}}, "-C-P- . . . . . . . . ."},
        CrossSectionCase{"FractionalCount", "2.5", {}, "-P-C- . . . . . . . . ."},
        CrossSectionCase{"ZeroCount", "0", {}, ". . . . . . . . . . . ."},
        CrossSectionCase{"NegativeCount", "-1", {}, ". . . . . . . . . . . ."},
        CrossSectionCase{"CountAboveTwelve", "13", {}, "-P-C-P-C-P-C-P-C-P-C-P-"},
        CrossSectionCase{"CountNotANumber", "x", {}, ". . . . . . . . . . . ."},
        // Only the exact words count; anything else leaves the gap empty.
        CrossSectionCase{"OtherWords",
                         "6",
                         {{0, "core"}, {1, "PrePreg"}, {2, "Core "}, {3, ""}, {4, "Core"}},
                         "- - - - -C- . . . . . ."}),
    [](const testing::TestParamInfo<CrossSectionCase>& info) {
        return std::string(info.param.name);
    });

TEST(CrossSection, APickChangesTheGapAtOnce) {
    Stack s;
    s.type(Input::dielectric_kind(0), "Core");
    EXPECT_EQ(picture(s.out.cross_section), "-C- . . . . . . . . . .");
    s.type(Input::dielectric_kind(0), "Pre-Preg");
    EXPECT_EQ(picture(s.out.cross_section), "-P- . . . . . . . . . .");
}

} // namespace
} // namespace varnock

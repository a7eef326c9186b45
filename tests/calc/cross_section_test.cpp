#include "cross_section_cases.h"
#include "stack_fixture.h"

#include <gtest/gtest.h>

#include <string>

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

class CrossSections : public testing::TestWithParam<testing_support::CrossSectionCase> {};

TEST_P(CrossSections, ShowTheStack) {
    Stack s;
    for (const auto& [gap, kind] : GetParam().kinds) {
        s.type(Input::dielectric_kind(gap), kind);
    }
    s.layers(GetParam().layers);
    EXPECT_EQ(picture(s.out.cross_section), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stacks, CrossSections,
                         testing::ValuesIn(testing_support::cross_section_cases()),
                         testing_support::cross_section_case_name);

TEST(CrossSection, APickChangesTheGapAtOnce) {
    Stack s;
    s.type(Input::dielectric_kind(0), "Core");
    EXPECT_EQ(picture(s.out.cross_section), "-C- . . . . . . . . . .");
    s.type(Input::dielectric_kind(0), "Pre-Preg");
    EXPECT_EQ(picture(s.out.cross_section), "-P- . . . . . . . . . .");
}

} // namespace
} // namespace varnock

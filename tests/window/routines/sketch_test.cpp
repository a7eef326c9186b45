#include "stack_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnock {
namespace {

using testing_support::Stack;

// What the sketch shows, as text: copper lines as "-", a Core gap as "C", a Pre-Preg gap as
// "P", an empty gap as " ", a gap with any other mix of lines as "?".
std::string picture(const MemoryForm& form) {
    std::string out;
    for (int r = 0; r < copper_rows; ++r) {
        out += form.line_visible(Line::Line3, r) ? '-' : '.';
        if (r == dielectric_rows) {
            break;
        }
        int core = 0;
        int prepreg = 0;
        for (int i = lines_per_symbol * r; i < lines_per_symbol * (r + 1); ++i) {
            core += form.line_visible(Line::Line4, i) ? 1 : 0;
            prepreg += form.line_visible(Line::Line6, i) ? 1 : 0;
        }
        if (core == 0 && prepreg == 0) {
            out += ' ';
        } else if (core == lines_per_symbol && prepreg == 0) {
            out += 'C';
        } else if (prepreg == lines_per_symbol && core == 0) {
            out += 'P';
        } else {
            out += '?';
        }
    }
    return out;
}

struct SketchCase {
    const char* name;
    const char* layers;
    std::vector<std::pair<int, const char*>> kinds;
    const char* expected;
};

class Sketch : public testing::TestWithParam<SketchCase> {};

TEST_P(Sketch, ShowsTheStack) {
    Stack s;
    for (const auto& [gap, kind] : GetParam().kinds) {
        s.pick(Field::cmb_die, gap, kind);
    }
    s.layers(GetParam().layers);
    EXPECT_EQ(picture(s.form), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, Sketch,
    testing::Values(
        SketchCase{"OneLayer", "1", {}, "- . . . . . . . . . . ."},
        SketchCase{"TwoLayers", "2", {}, "-P- . . . . . . . . . ."},
        SketchCase{"TwelveLayers", "12", {}, "-P-C-P-C-P-C-P-C-P-C-P-"},
        SketchCase{"PickedKinds", "3", {{0, "Core"}, {1, "Pre-Preg"}}, "-C-P- . . . . . . . . ."},
        SketchCase{"FractionalCount", "2.5", {}, "-P-C- . . . . . . . . ."},
        SketchCase{"ZeroCount", "0", {}, ". . . . . . . . . . . ."},
        SketchCase{"NegativeCount", "-1", {}, ". . . . . . . . . . . ."},
        SketchCase{"CountAboveTwelve", "13", {}, "-P-C-P-C-P-C-P-C-P-C-P-"},
        SketchCase{"CountNotANumber", "x", {}, ". . . . . . . . . . . ."},
        // Only the exact words count; anything else leaves the gap empty.
        SketchCase{"OtherWords",
                   "6",
                   {{0, "core"}, {1, "PrePreg"}, {2, "Core "}, {3, ""}, {4, "Core"}},
                   "- - - - -C- . . . . . ."}),
    [](const testing::TestParamInfo<SketchCase>& info) { return std::string(info.param.name); });

TEST(Sketch, APickRedrawsAtOnce) {
    Stack s;
    s.pick(Field::cmb_die, 0, "Core");
    EXPECT_EQ(picture(s.form), "-C- . . . . . . . . . .");
    s.pick(Field::cmb_die, 0, "Pre-Preg");
    EXPECT_EQ(picture(s.form), "-P- . . . . . . . . . .");
}

} // namespace
} // namespace varnock

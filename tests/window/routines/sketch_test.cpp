#include "cross_section_cases.h"
#include "stack_fixture.h"

#include <gtest/gtest.h>

#include <string>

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

class Sketch : public testing::TestWithParam<testing_support::CrossSectionCase> {};

TEST_P(Sketch, ShowsTheStack) {
    Stack s;
    for (const auto& [gap, kind] : GetParam().kinds) {
        s.pick(Field::cmb_die, gap, kind);
    }
    s.layers(GetParam().layers);
    EXPECT_EQ(picture(s.form), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stacks, Sketch, testing::ValuesIn(testing_support::cross_section_cases()),
                         testing_support::cross_section_case_name);

TEST(Sketch, APickRedrawsAtOnce) {
    Stack s;
    s.pick(Field::cmb_die, 0, "Core");
    EXPECT_EQ(picture(s.form), "-C- . . . . . . . . . .");
    s.pick(Field::cmb_die, 0, "Pre-Preg");
    EXPECT_EQ(picture(s.form), "-P- . . . . . . . . . .");
}

} // namespace
} // namespace varnock

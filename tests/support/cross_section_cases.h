#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace varnock::testing_support {

// Stacks and the cross-section they give, as text: a copper layer "-", a Core gap "C", a
// Pre-Preg gap "P", an empty gap " ", a row or gap the drawing does not reach "." or " ". The
// model works the cross-section out and the window's sketch draws it: both answer to this table.
struct CrossSectionCase {
    const char* name;
    const char* layers;
    std::vector<std::pair<int, const char*>> kinds; // a gap and the kind picked for it
    const char* expected;
};

inline const std::vector<CrossSectionCase>& cross_section_cases() {
    static const std::vector<CrossSectionCase> cases = {
        {"OneLayer", "1", {}, "- . . . . . . . . . . ."},
        {"TwoLayers", "2", {}, "-P- . . . . . . . . . ."},
        {"TwelveLayers", "12", {}, "-P-C-P-C-P-C-P-C-P-C-P-"},
        {"PickedKinds", "3", {{0, "Core"}, {1, "Pre-Preg"}}, "-C-P- . . . . . . . . ."},
        // A count that is no whole number from 1 to 12 stops the pass: nothing is drawn.
        {"FractionalCount", "2.5", {}, ". . . . . . . . . . . ."},
        {"ZeroCount", "0", {}, ". . . . . . . . . . . ."},
        {"NegativeCount", "-1", {}, ". . . . . . . . . . . ."},
        {"CountAboveTwelve", "13", {}, ". . . . . . . . . . . ."},
        {"CountNotANumber", "x", {}, ". . . . . . . . . . . ."},
        // Only the exact words count; anything else leaves the gap empty.
        {"OtherWords",
         "6",
         {{0, "core"}, {1, "PrePreg"}, {2, "Core "}, {3, ""}, {4, "Core"}},
         "- - - - -C- . . . . . ."},
    };
    return cases;
}

inline std::string cross_section_case_name(const testing::TestParamInfo<CrossSectionCase>& info) {
    return info.param.name;
}

} // namespace varnock::testing_support

#pragma once

#include "varnock/calc/form.h"

#include <array>
#include <string>

namespace varnock {

struct CopperRowTexts {
    std::string type;
    std::string thickness;
    std::string ounces;
    friend bool operator==(const CopperRowTexts&, const CopperRowTexts&) = default;
};

struct DielectricRowTexts {
    std::string kind;
    std::string thickness;
    friend bool operator==(const DielectricRowTexts&, const DielectricRowTexts&) = default;
};

// What a technology file keeps: every input text of the stack-up exactly as its field holds
// it, and whether copper weights or thicknesses were being entered. The bottom plating is
// left out because every pass copies it from the top plating.
struct Technology {
    bool copper_weight = true;
    std::string layers;
    std::array<CopperRowTexts, copper_rows> copper;
    std::array<DielectricRowTexts, dielectric_rows> dielectric;
    std::string plating;
    std::string target;
    friend bool operator==(const Technology&, const Technology&) = default;
};

// Total and Adjust as the window shows them: written for people who read the file, never
// read back, since the window works them out again.
struct Figures {
    std::string total;
    std::string adjust;
};

Technology capture(const Form& form);
Figures capture_figures(const Form& form);

// Puts every text in place, sets the mode together with its menu tick, then brings the rows
// and the figures up to date in one pass.
void apply(const Technology& technology, Form& form);

} // namespace varnock

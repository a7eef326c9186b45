#pragma once

#include "varnock/calc/length.h"

#include <string>

namespace varnock {

// Where the Total stands against the target's tolerance band.
enum class Standing { within, below, above };

struct Verdict {
    Standing standing = Standing::within;
    Length low;
    Length high;
    std::string text; // "Within 0.0558–0.0682 in", "0.001 in below 0.0558–0.0682 in"
    friend bool operator==(const Verdict&, const Verdict&) = default;
};

// The verdict on a Total against target ± half; empty when a limit leaves the range. A Total
// on a limit lies within.
std::optional<Verdict> judge(Length total, Length target, Length half, Unit unit);

} // namespace varnock

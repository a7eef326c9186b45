#include "varnock/calc/number_text.h"
#include "varnock/report/stackup_report.h"

#include <cmath>
#include <optional>

namespace varnock {

namespace {

// Far beyond any board, and small enough that nanometres stay exact in a double.
constexpr double longest_inches = 1e6;
constexpr double nm_per_inch = 25'400'000;

// The length in whole nanometres: exact for every text of up to five decimals, so that the
// rounding below meets a half-way value as the decimal it is.
std::optional<long long> nanometres(std::string_view inches) {
    const Parsed<double> value = parse_general(inches);
    if (!value.ok() || !(std::fabs(value.value) < longest_inches)) {
        return std::nullopt;
    }
    return std::llround(value.value * nm_per_inch);
}

// value / 10^decimals with that many decimals, rounded half away from zero from units that
// are 10^drop times smaller.
std::string decimal(long long value, long long drop, int decimals) {
    const bool negative = value < 0;
    long long magnitude = negative ? -value : value;
    magnitude = (magnitude + drop / 2) / drop;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::string frac = std::to_string(magnitude % scale);
    frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
    std::string out = negative && magnitude != 0 ? "-" : "";
    out += std::to_string(magnitude / scale);
    out += '.';
    out += frac;
    return out;
}

} // namespace

Unit beside_unit(Unit unit) {
    switch (unit) {
    case Unit::in:
        return Unit::mm;
    case Unit::mil:
        return Unit::um;
    case Unit::mm:
        return Unit::in;
    case Unit::um:
        break;
    }
    return Unit::mil;
}

std::string beside_figure(const std::string& text, const std::optional<Length>& length, Unit unit) {
    if (unit == Unit::in) {
        if (std::string mm = millimetres(text); !mm.empty() || !length) {
            return mm;
        }
    }
    if (!length) {
        return {};
    }
    switch (beside_unit(unit)) {
    case Unit::mm:
        return decimal(length->nm(), 1000, 3);
    case Unit::um:
        return decimal(length->nm(), 100, 1);
    case Unit::in:
        return decimal(length->nm(), 2540, 4);
    case Unit::mil:
        break;
    }
    return decimal(length->nm(), 254, 2);
}

std::string copper_micrometres(const std::string& text, const std::optional<Length>& length,
                               Unit unit) {
    if (unit == Unit::in) {
        if (std::string um = micrometres(text); !um.empty() || !length) {
            return um;
        }
    }
    return length ? decimal(length->nm(), 100, 1) : std::string();
}

std::string mode_name(bool copper_weight) {
    return copper_weight ? "copper weight" : "thickness";
}

std::string millimetres(std::string_view inches) {
    const std::optional<long long> nm = nanometres(inches);
    return nm ? decimal(*nm, 1000, 3) : std::string();
}

std::string micrometres(std::string_view inches) {
    const std::optional<long long> nm = nanometres(inches);
    return nm ? decimal(*nm, 100, 1) : std::string();
}

} // namespace varnock

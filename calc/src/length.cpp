#include "varnock/calc/length_text.h"

#include "decimal.h"

#include <array>
#include <utility>

namespace varnock {

namespace {

struct UnitFacts {
    Unit unit;
    std::int64_t nm;
    std::string_view symbol;
    std::string_view key;
    std::int64_t resolution_nm;
    int decimals; // of the resolution in the unit
    bool inch_system;
};

constexpr std::array<UnitFacts, 4> units = {{
    {Unit::in, 25'400'000, "in", "in", 2'540, 4, true},
    {Unit::mil, 25'400, "mil", "mil", 254, 2, true},
    {Unit::mm, 1'000'000, "mm", "mm", 100, 4, false},
    {Unit::um, 1'000, "\u00b5m", "um", 100, 1, false},
}};

const UnitFacts& facts(Unit unit) {
    return units.at(static_cast<std::size_t>(unit));
}

// Every way a typed length may name its unit, in lower case.
constexpr std::array<std::pair<std::string_view, Unit>, 9> suffixes = {{
    {"in", Unit::in},
    {"\"", Unit::in},
    {"inch", Unit::in},
    {"mil", Unit::mil},
    {"thou", Unit::mil},
    {"mm", Unit::mm},
    {"um", Unit::um},
    {"\u00b5m", Unit::um}, // micro sign
    {"\u03bcm", Unit::um}, // Greek small mu
}};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A unit's letters: ASCII letters, the inch mark, and any byte of a UTF-8 sequence (µ, μ).
bool is_unit_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '"' || u >= 0x80;
}

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Splits "12.5 mm" into "12.5" and "mm"; the unit is empty when the text ends in no letters.
std::pair<std::string_view, std::string_view> split_unit(std::string_view text) {
    text = trimmed(text);
    std::size_t cut = text.size();
    while (cut > 0 && is_unit_char(text[cut - 1])) {
        --cut;
    }
    return {trimmed(text.substr(0, cut)), text.substr(cut)};
}

std::optional<Unit> read_suffix(std::string_view suffix) {
    const std::string lower = lower_ascii(suffix);
    for (const auto& [name, unit] : suffixes) {
        if (lower == name) {
            return unit;
        }
    }
    return std::nullopt;
}

Parsed<TypedLength> too_long(bool negative, Unit unit) {
    return {{negative ? Length::min() : Length::max(), unit}, NumError::too_long};
}

// Inches count to 0.0001 in: the inch reader's ticks, each 2,540 nm.
Parsed<TypedLength> read_inches(std::string_view number) {
    const Parsed<Fixed> ticks = parse_fixed(number);
    if (!ticks.ok()) {
        return {{}, ticks.error};
    }
    const std::optional<Length> length = Length::from_nm(ticks.value.ticks()) * 2'540;
    if (!length) {
        return too_long(ticks.value < Fixed(), Unit::in);
    }
    return {{*length, Unit::in}};
}

// Any other unit counts to the nanometre. A mil is 254 * 10^2 nm: the digits are multiplied by
// 254 first, so that the one rounding is that of the exact product.
Parsed<TypedLength> read_metric_or_mil(std::string_view number, Unit unit) {
    detail::Decimal d;
    if (!detail::scan(number, d)) {
        return {{}, NumError::not_a_number};
    }
    std::string product;
    if (unit == Unit::mil) {
        // Schoolbook multiplication of the digit string by 254, from the last digit.
        product.assign(d.size() + 3, '0');
        unsigned carry = 0;
        std::size_t out = product.size();
        for (std::size_t i = d.size(); i > 0; --i) {
            const unsigned v = static_cast<unsigned>(d.digit(i - 1) - '0') * 254 + carry;
            product[--out] = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        while (out > 0) {
            product[--out] = static_cast<char>('0' + carry % 10);
            carry /= 10;
        }
        d.exponent -= static_cast<long long>(d.frac.size());
        d.whole = product;
        d.frac = {};
    }
    const long long power = unit == Unit::mm ? 6 : unit == Unit::um ? 3 : 2;
    const Parsed<std::int64_t> nm = detail::scale_decimal(d, power, Length::max_nm);
    return {{Length::from_nm(nm.value), unit}, nm.error};
}

} // namespace

std::int64_t nm_per_unit(Unit unit) {
    return facts(unit).nm;
}

std::string_view unit_symbol(Unit unit) {
    return facts(unit).symbol;
}

std::string_view unit_key(Unit unit) {
    return facts(unit).key;
}

std::optional<Unit> read_unit_key(std::string_view key) {
    for (const UnitFacts& f : units) {
        if (f.key == key) {
            return f.unit;
        }
    }
    return std::nullopt;
}

std::int64_t resolution_nm(Unit unit) {
    return facts(unit).resolution_nm;
}

bool is_inch_system(Unit unit) {
    return facts(unit).inch_system;
}

Parsed<TypedLength> parse_length(std::string_view text, Unit default_unit) {
    const auto [number, suffix] = split_unit(text);
    Unit unit = default_unit;
    if (!suffix.empty()) {
        const std::optional<Unit> named = read_suffix(suffix);
        if (!named) {
            return {{}, NumError::not_a_number};
        }
        unit = *named;
    }
    if (unit == Unit::in) {
        return read_inches(number);
    }
    return read_metric_or_mil(number, unit);
}

std::int64_t divide_rounded(std::int64_t value, std::int64_t step) {
    const std::int64_t q = value / step;
    const std::int64_t r = value % step;
    // r and step are below 2^62 here, so doubling r cannot overflow.
    if (r >= 0 ? 2 * r >= step : -2 * r >= step) {
        return value < 0 ? q - 1 : q + 1;
    }
    return q;
}

std::string format_length(Length length, Unit unit) {
    const UnitFacts& f = facts(unit);
    const std::int64_t steps = divide_rounded(length.nm(), f.resolution_nm);
    // Through unsigned so that every magnitude has a text.
    const std::uint64_t magnitude =
        steps < 0 ? 0 - static_cast<std::uint64_t>(steps) : static_cast<std::uint64_t>(steps);
    std::uint64_t scale = 1;
    for (int k = 0; k < f.decimals; ++k) {
        scale *= 10;
    }
    std::string out = steps < 0 ? "-" : "";
    out += std::to_string(magnitude / scale);
    std::string frac = std::to_string(magnitude % scale);
    frac.insert(0, static_cast<std::size_t>(f.decimals) - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    if (!frac.empty()) {
        out += '.';
        out += frac;
    }
    return out;
}

Parsed<Fixed> parse_copper_weight(std::string_view text) {
    text = trimmed(text);
    if (const std::string lower = lower_ascii(text); lower.size() >= 2 && lower.ends_with("oz")) {
        text = trimmed(text.substr(0, text.size() - 2));
    }
    constexpr Fixed half = Fixed::from_ticks(Fixed::scale / 2);
    if (text == "H" || text == "h" || text == "\u00bd") {
        return {half};
    }
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        // A plain fraction of whole numbers, "1/2", "3/4".
        const Parsed<Fixed> top = parse_fixed(text.substr(0, slash));
        const Parsed<Fixed> bottom = parse_fixed(text.substr(slash + 1));
        const auto whole = [](const Parsed<Fixed>& p) {
            return p.ok() && p.value.ticks() % Fixed::scale == 0 && p.value > Fixed();
        };
        if (!whole(top) || !whole(bottom) || top.value.ticks() / Fixed::scale > 1'000'000) {
            return {{}, NumError::not_a_number};
        }
        const std::int64_t n = top.value.ticks();
        const std::int64_t d = bottom.value.ticks() / Fixed::scale;
        return {Fixed::from_ticks(divide_rounded(n, d))};
    }
    return parse_fixed(text);
}

} // namespace varnock

#include "varnock/calc/number_text.h"

#include "decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace varnock {

using detail::Decimal;

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view take_digits(std::string_view text, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < text.size() && is_digit(text[pos])) {
        ++pos;
    }
    return text.substr(start, pos - start);
}

// Beyond this an exponent says nothing more: every value is then out of range, or rounds to
// zero. Capping it keeps "1e99999999999999999999" from wrapping.
constexpr long long exponent_cap = 1'000'000'000'000LL;

} // namespace

bool detail::scan(std::string_view text, Decimal& d) {
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && is_blank(text[pos])) {
        ++pos;
    }
    while (end > pos && is_blank(text[end - 1])) {
        --end;
    }
    text = text.substr(0, end);
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        d.negative = text[pos] == '-';
        ++pos;
    }
    d.whole = take_digits(text, pos);
    if (pos < end && text[pos] == '.') {
        ++pos;
        d.frac = take_digits(text, pos);
    }
    if (d.size() == 0) {
        return false;
    }
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool exp_negative = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            exp_negative = text[pos] == '-';
            ++pos;
        }
        std::string_view digits = take_digits(text, pos);
        if (digits.empty()) {
            return false;
        }
        long long e = 0;
        for (char c : digits) {
            e = std::min(e * 10 + (c - '0'), exponent_cap);
        }
        d.exponent = exp_negative ? -e : e;
    }
    return pos == end;
}

namespace {

// Index of the first non-zero digit, or size() when the value is zero.
std::size_t first_significant(const Decimal& d) {
    std::size_t i = 0;
    while (i < d.size() && d.digit(i) == '0') {
        ++i;
    }
    return i;
}

constexpr int max_uint64_digits = 19;

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> powers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The texts a stack-up is made of ("0.0007", ".005", "12"): plain decimals with a short whole
// part, read in one sweep. Anything else (an exponent, a long whole part, a text that is not a
// number) is left to the full reader.
bool parse_plain_fixed(std::string_view text, Fixed& out) {
    constexpr int max_whole_digits = 14; // keeps whole * 10^4 + fraction far inside the range
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && is_blank(*p)) {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::int64_t ticks = 0;
    int digits = 0;
    int whole_digits = 0;
    for (; p != end && is_digit(*p); ++p, ++whole_digits) {
        if (whole_digits == max_whole_digits) {
            return false;
        }
        ticks = ticks * 10 + (*p - '0');
    }
    digits += whole_digits;
    int frac_digits = 0;
    bool round_up = false;
    if (p != end && *p == '.') {
        for (++p; p != end && is_digit(*p); ++p, ++frac_digits) {
            if (frac_digits < 4) {
                ticks = ticks * 10 + (*p - '0');
            } else if (frac_digits == 4) {
                round_up = *p >= '5'; // half-way goes away from zero
            }
        }
    }
    digits += frac_digits;
    for (int k = frac_digits; k < 4; ++k) {
        ticks *= 10;
    }
    while (p != end && is_blank(*p)) {
        ++p;
    }
    if (p != end || digits == 0) {
        return false;
    }
    ticks += round_up ? 1 : 0;
    out = Fixed::from_ticks(negative ? -ticks : ticks);
    return true;
}

} // namespace

Parsed<Fixed> parse_fixed(std::string_view text) {
    Fixed plain;
    if (parse_plain_fixed(text, plain)) {
        return {plain};
    }
    Decimal d;
    if (!detail::scan(text, d)) {
        return {{}, NumError::not_a_number};
    }
    const Parsed<std::int64_t> ticks = detail::scale_decimal(d, 4, Fixed::max_ticks);
    return {Fixed::from_ticks(ticks.value), ticks.error};
}

Parsed<std::int64_t> detail::scale_decimal(const Decimal& d, long long power, std::int64_t limit) {
    const std::size_t first = first_significant(d);
    const long long significant = static_cast<long long>(d.size() - first);
    if (significant == 0) {
        return {};
    }
    // result = significant digits * 10^shift
    const long long shift = d.exponent - static_cast<long long>(d.frac.size()) + power;
    const long long int_digits = significant + shift; // digits left of the point
    if (int_digits > max_uint64_digits) {
        return {{}, NumError::out_of_range};
    }
    if (int_digits < 0) {
        return {}; // below half of one
    }
    const long long kept = std::min(significant, int_digits);
    std::uint64_t whole = 0;
    for (long long i = 0; i < kept; ++i) {
        whole = whole * 10 + static_cast<std::uint64_t>(d.digit(first + i) - '0');
    }
    for (long long i = kept; i < int_digits; ++i) {
        whole *= 10;
    }
    // Half-way values go away from zero: the first dropped digit alone decides.
    if (kept < significant && d.digit(first + kept) >= '5') {
        ++whole;
    }
    if (whole > static_cast<std::uint64_t>(limit)) {
        return {{}, NumError::out_of_range};
    }
    const auto value = static_cast<std::int64_t>(whole);
    return {d.negative ? -value : value};
}

Parsed<double> parse_general(std::string_view text) {
    Decimal d;
    if (!detail::scan(text, d)) {
        return {0.0, NumError::not_a_number};
    }
    const double sign = d.negative ? -1.0 : 1.0;
    std::size_t first = first_significant(d);
    std::size_t last = d.size();
    if (first == last) {
        return {sign * 0.0};
    }
    while (d.digit(last - 1) == '0') {
        --last;
    }
    const long long significant = static_cast<long long>(last - first);
    // value = mantissa * 10^exp10
    const long long exp10 = d.exponent - static_cast<long long>(d.frac.size()) +
                            static_cast<long long>(d.size() - last);
    const long long magnitude = significant + exp10; // value < 10^magnitude
    if (magnitude > 310) {
        return {sign * std::numeric_limits<double>::infinity()};
    }
    if (magnitude < -325) {
        return {sign * 0.0};
    }
    // Exact when both the mantissa and the power of ten are exact doubles.
    if (significant <= 15 && exp10 >= -22 && exp10 <= 22) {
        std::uint64_t mantissa = 0;
        for (std::size_t i = first; i < last; ++i) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(d.digit(i) - '0');
        }
        const auto m = static_cast<double>(mantissa);
        const double v = exp10 >= 0 ? m * powers[static_cast<std::size_t>(exp10)]
                                    : m / powers[static_cast<std::size_t>(-exp10)];
        return {sign * v};
    }
    // The rare rest goes through the C library's correctly rounded reader, in the classic
    // locale so that "." is the decimal point whatever the user's settings.
    std::string normal;
    normal.reserve(static_cast<std::size_t>(significant) + 24);
    for (std::size_t i = first; i < last; ++i) {
        normal.push_back(d.digit(i));
    }
    normal += 'e';
    normal += std::to_string(exp10);
    std::istringstream in(normal);
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    if (in.fail()) {
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return {sign * v};
}

std::string format_fixed(Fixed fixed) {
    const std::int64_t value = fixed.ticks();
    const bool negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / Fixed::scale);
    auto frac = static_cast<unsigned>(magnitude % Fixed::scale);
    if (frac != 0) {
        char digits[4];
        for (int i = 3; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        int len = 4;
        while (digits[len - 1] == '0') {
            --len;
        }
        out += '.';
        out.append(digits, static_cast<std::size_t>(len));
    }
    return out;
}

namespace {

constexpr std::size_t general_digits = 15;
constexpr double general_limit = 1e15; // 10^general_digits

// A decimal mantissa * 10^-decimals with at most 15 significant digits that reads back as
// exactly the given magnitude, when there is one. It is then that magnitude rounded to 15
// digits, since two such decimals never read back as the same double. Both the mantissa and
// the power of ten are exact doubles here, so the division reads the decimal correctly rounded.
bool short_decimal(double magnitude, std::uint64_t& mantissa, int& decimals) {
    for (int k = 0; k < static_cast<int>(powers.size()); ++k) {
        const double scaled = magnitude * powers[static_cast<std::size_t>(k)];
        if (scaled >= general_limit) {
            return false;
        }
        const double m = std::nearbyint(scaled);
        if (m / powers[static_cast<std::size_t>(k)] == magnitude) {
            mantissa = static_cast<std::uint64_t>(m);
            decimals = k;
            return true;
        }
    }
    return false;
}

// mantissa * 10^-decimals in plain decimal.
std::string plain_decimal(bool negative, std::uint64_t mantissa, int decimals) {
    std::string digits = std::to_string(mantissa);
    std::string out = negative ? "-" : "";
    const auto point = static_cast<std::size_t>(decimals);
    if (point == 0) {
        return out + digits;
    }
    if (digits.size() <= point) {
        out += "0.";
        out.append(point - digits.size(), '0');
        return out + digits;
    }
    out.append(digits, 0, digits.size() - point);
    out += '.';
    out.append(digits, digits.size() - point);
    return out;
}

// The value rounded to 15 significant digits, as "d.ddde±x". When the shortest text that
// reads back as the same double has no more than 15 digits it is that rounding already (15
// digits are always fewer than a double resolves), and it is much quicker to make.
std::string_view scientific15(double value, std::array<char, 40>& buf) {
    char* const first = buf.data();
    char* const last = buf.data() + buf.size();
    auto shortest = std::to_chars(first, last, value, std::chars_format::scientific);
    std::size_t digits = 0;
    for (const char* p = first; p != shortest.ptr && *p != 'e'; ++p) {
        digits += is_digit(*p) ? 1 : 0;
    }
    if (digits <= general_digits) {
        return {first, static_cast<std::size_t>(shortest.ptr - first)};
    }
    auto rounded = std::to_chars(first, last, value, std::chars_format::scientific,
                                 static_cast<int>(general_digits) - 1);
    return {first, static_cast<std::size_t>(rounded.ptr - first)};
}

} // namespace

std::string format_general(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0.0) {
        return "0";
    }
    std::uint64_t mantissa = 0;
    int decimals = 0;
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && short_decimal(magnitude, mantissa, decimals)) {
        return plain_decimal(value < 0, mantissa, decimals);
    }
    std::array<char, 40> buf{};
    const std::string_view sci = scientific15(value, buf);
    const bool negative = sci.front() == '-';
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos)) {
        if (is_digit(c)) {
            digits.push_back(c);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exp10 = 0;
    std::string_view exp_text = sci.substr(e_pos + 1);
    if (exp_text.front() == '+') {
        exp_text.remove_prefix(1);
    }
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exp10);

    std::string out = negative ? "-" : "";
    if (exp10 < -4 || exp10 >= 15) {
        // Outside the plain range a short exponent form keeps the text readable.
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += std::to_string(exp10);
        return out;
    }
    if (exp10 < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exp10 - 1), '0');
        out += digits;
        return out;
    }
    const auto whole_len = static_cast<std::size_t>(exp10) + 1;
    if (digits.size() <= whole_len) {
        out += digits;
        out.append(whole_len - digits.size(), '0');
    } else {
        out.append(digits, 0, whole_len);
        out += '.';
        out.append(digits, whole_len);
    }
    return out;
}

std::string format_whole(long long value) {
    return std::to_string(value);
}

Parsed<Fixed> to_fixed(double value) {
    if (std::isnan(value)) {
        return {{}, NumError::not_a_number};
    }
    if (std::isinf(value)) {
        return {{}, NumError::out_of_range};
    }
    std::uint64_t mantissa = 0;
    int decimals = 0;
    if (short_decimal(std::fabs(value), mantissa, decimals)) {
        // Same result as reading the decimal's text, without writing it.
        std::uint64_t ticks = mantissa;
        for (int k = decimals; k < 4; ++k) {
            ticks *= 10;
        }
        if (decimals > 4) {
            const auto divisor = static_cast<std::uint64_t>(powers[decimals - 4]);
            ticks = mantissa / divisor + (mantissa % divisor >= (divisor + 1) / 2 ? 1 : 0);
        }
        if (ticks > static_cast<std::uint64_t>(Fixed::max_ticks)) {
            return {{}, NumError::out_of_range};
        }
        const auto fixed = static_cast<std::int64_t>(ticks);
        return {Fixed::from_ticks(value < 0 ? -fixed : fixed)};
    }
    std::array<char, 40> buf{};
    return parse_fixed(scientific15(value, buf));
}

double to_general(Fixed value) {
    return static_cast<double>(value.ticks()) / static_cast<double>(Fixed::scale);
}

} // namespace varnock

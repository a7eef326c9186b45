#include "varnock/calc/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace varnock {
namespace {

// A number text taken apart: value = digits * 10^(exponent - frac.size()), where digits is
// whole followed by frac.
struct Decimal {
    bool negative = false;
    std::string_view whole;
    std::string_view frac;
    long long exponent = 0;

    std::size_t size() const { return whole.size() + frac.size(); }
    char digit(std::size_t i) const { return i < whole.size() ? whole[i] : frac[i - whole.size()]; }
};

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

bool scan(std::string_view text, Decimal& d) {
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

// Index of the first non-zero digit, or size() when the value is zero.
std::size_t first_significant(const Decimal& d) {
    std::size_t i = 0;
    while (i < d.size() && d.digit(i) == '0') {
        ++i;
    }
    return i;
}

constexpr int max_uint64_digits = 19;

} // namespace

Parsed<Fixed> parse_fixed(std::string_view text) {
    Decimal d;
    if (!scan(text, d)) {
        return {0, NumError::not_a_number};
    }
    const std::size_t first = first_significant(d);
    const long long significant = static_cast<long long>(d.size() - first);
    if (significant == 0) {
        return {0};
    }
    // ticks = significant digits * 10^shift
    const long long shift = d.exponent - static_cast<long long>(d.frac.size()) + 4;
    const long long int_digits = significant + shift; // digits left of the tick point
    if (int_digits > max_uint64_digits) {
        return {0, NumError::out_of_range};
    }
    if (int_digits < 0) {
        return {0}; // below 0.00005
    }
    const long long kept = std::min(significant, int_digits);
    std::uint64_t ticks = 0;
    for (long long i = 0; i < kept; ++i) {
        ticks = ticks * 10 + static_cast<std::uint64_t>(d.digit(first + i) - '0');
    }
    for (long long i = kept; i < int_digits; ++i) {
        ticks *= 10;
    }
    // Half-way values go away from zero: the first dropped digit alone decides.
    if (kept < significant && d.digit(first + kept) >= '5') {
        ++ticks;
    }
    if (ticks > static_cast<std::uint64_t>(fixed_max)) {
        return {0, NumError::out_of_range};
    }
    const auto value = static_cast<Fixed>(ticks);
    return {d.negative ? -value : value};
}

Parsed<double> parse_general(std::string_view text) {
    Decimal d;
    if (!scan(text, d)) {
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
    static constexpr std::array<double, 23> powers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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

std::string format_fixed(Fixed value) {
    const bool negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / fixed_scale);
    auto frac = static_cast<unsigned>(magnitude % fixed_scale);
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

// The value rounded to 15 significant digits: "d.dddddddddddddde±x".
std::string_view scientific15(double value, std::array<char, 40>& buf) {
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                std::chars_format::scientific, 14);
    return {buf.data(), static_cast<std::size_t>(result.ptr - buf.data())};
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
        return {0, NumError::not_a_number};
    }
    if (std::isinf(value)) {
        return {0, NumError::out_of_range};
    }
    std::array<char, 40> buf{};
    return parse_fixed(scientific15(value, buf));
}

double to_general(Fixed value) {
    return static_cast<double>(value) / static_cast<double>(fixed_scale);
}

bool add_fixed(Fixed a, Fixed b, Fixed& out) {
    if ((b > 0 && a > fixed_max - b) || (b < 0 && a < fixed_min - b)) {
        return false;
    }
    out = a + b;
    return true;
}

bool sub_fixed(Fixed a, Fixed b, Fixed& out) {
    if ((b < 0 && a > fixed_max + b) || (b > 0 && a < fixed_min + b)) {
        return false;
    }
    out = a - b;
    return true;
}

} // namespace varnock

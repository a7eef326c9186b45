#include "fixed_print.h"

#include "varnock/calc/number_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale>
#include <random>
#include <string>

namespace varnock {
namespace {

// A row's name: its text spelled in the letters and digits a test name may hold.
std::string spelled(std::string_view text) {
    if (text.empty()) {
        return "Empty";
    }
    std::string name;
    for (char c : text) {
        switch (c) {
        case '.':
            name += "Dot";
            break;
        case '-':
            name += "Minus";
            break;
        case '+':
            name += "Plus";
            break;
        case ',':
            name += "Comma";
            break;
        case ' ':
            name += "Space";
            break;
        case '\t':
            name += "Tab";
            break;
        case '\n':
            name += "Newline";
            break;
        default:
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? std::string(1, c) : "Sign";
        }
    }
    return name;
}

template <class Case>
std::string by_text(const testing::TestParamInfo<Case>& info) {
    return spelled(info.param.text);
}

struct FixedCase {
    const char* text;
    std::int64_t ticks;
};

class ParseFixedValid : public testing::TestWithParam<FixedCase> {};

TEST_P(ParseFixedValid, ReadsExactValue) {
    const Parsed<Fixed> got = parse_fixed(GetParam().text);
    ASSERT_TRUE(got.ok()) << GetParam().text;
    EXPECT_EQ(got.value.ticks(), GetParam().ticks) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Notation, ParseFixedValid,
    testing::Values(FixedCase{".0007", 7}, FixedCase{"0.062", 620}, FixedCase{".005", 50},
                    FixedCase{"0.005", 50}, FixedCase{" .005 ", 50}, FixedCase{"5.", 50000},
                    FixedCase{"5", 50000}, FixedCase{"+2", 20000}, FixedCase{"02", 20000},
                    FixedCase{"2.0", 20000}, FixedCase{"-0.0012", -12}, FixedCase{"-0", 0},
                    FixedCase{"1e-3", 10}, FixedCase{"1E+2", 1000000}, FixedCase{"5e-4", 5},
                    FixedCase{".5e1", 50000}, FixedCase{"\t1\t", 10000},
                    FixedCase{"0000000000000000000000000001", 10000}),
    by_text<FixedCase>);

// Rounding works on the decimal text itself, never through a double.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ParseFixedValid,
    testing::Values(FixedCase{"0.00074", 7}, FixedCase{"0.00076", 8},
                    // Half-way values go away from zero.
                    FixedCase{"0.00005", 1}, FixedCase{"-0.00005", -1}, FixedCase{"0.00015", 2},
                    FixedCase{"0.000049999999999999999999", 0}, FixedCase{"0.00042", 4},
                    FixedCase{"0.00004", 0}, FixedCase{"1e-300", 0}, FixedCase{"-1e-300", 0},
                    FixedCase{"0e999999999999999999999", 0}, FixedCase{"1.00005", 10001}),
    by_text<FixedCase>);

INSTANTIATE_TEST_SUITE_P(RangeEdges, ParseFixedValid,
                         testing::Values(FixedCase{"922337203685477.5807", Fixed::max_ticks},
                                         FixedCase{"-922337203685477.5807", -Fixed::max_ticks},
                                         FixedCase{"922337203685477.58074", Fixed::max_ticks},
                                         FixedCase{"9223372036854775807e-4", Fixed::max_ticks},
                                         // Whole parts too long for the one-sweep reader.
                                         FixedCase{"123456789012345.6789", 1234567890123456789},
                                         FixedCase{"-99999999999999.99995", -1000000000000000000}),
                         by_text<FixedCase>);

struct BadCase {
    const char* text;
    NumError error;
};

class ParseFixedInvalid : public testing::TestWithParam<BadCase> {};

TEST_P(ParseFixedInvalid, Fails) {
    EXPECT_EQ(parse_fixed(GetParam().text).error, GetParam().error) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    NotANumber, ParseFixedInvalid,
    testing::Values(BadCase{"", NumError::not_a_number}, BadCase{"   ", NumError::not_a_number},
                    BadCase{".", NumError::not_a_number}, BadCase{"-", NumError::not_a_number},
                    BadCase{"+", NumError::not_a_number}, BadCase{"1.2.3", NumError::not_a_number},
                    BadCase{"abc", NumError::not_a_number}, BadCase{"1e", NumError::not_a_number},
                    BadCase{"1e+", NumError::not_a_number}, BadCase{"e5", NumError::not_a_number},
                    BadCase{"0,5", NumError::not_a_number},
                    BadCase{"1 000", NumError::not_a_number},
                    BadCase{"--1", NumError::not_a_number}, BadCase{"1-", NumError::not_a_number},
                    BadCase{"0x10", NumError::not_a_number}, BadCase{"inf", NumError::not_a_number},
                    BadCase{"nan", NumError::not_a_number}, BadCase{"(1)", NumError::not_a_number},
                    BadCase{"1.5\n", NumError::not_a_number}),
    by_text<BadCase>);

INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseFixedInvalid,
                         testing::Values(BadCase{"922337203685477.58075", NumError::out_of_range},
                                         BadCase{"-922337203685477.58075", NumError::out_of_range},
                                         BadCase{"1e15", NumError::out_of_range},
                                         BadCase{"1e99999999999999999999", NumError::out_of_range},
                                         BadCase{"99999999999999999999999",
                                                 NumError::out_of_range}),
                         by_text<BadCase>);

TEST(ParseFixed, HugeExponentAndLongTextsFinish) {
    EXPECT_EQ(parse_fixed("1e-99999999999999999999").value, Fixed());
    EXPECT_EQ(parse_fixed("0." + std::string(100000, '0') + "1e100001").value.ticks(), 10000);
    EXPECT_EQ(parse_fixed(std::string(100000, '9')).error, NumError::out_of_range);
}

struct GeneralCase {
    const char* text;
    double value;
};

class ParseGeneralValid : public testing::TestWithParam<GeneralCase> {};

TEST_P(ParseGeneralValid, ReadsNearestDouble) {
    const Parsed<double> got = parse_general(GetParam().text);
    ASSERT_TRUE(got.ok()) << GetParam().text;
    EXPECT_EQ(got.value, GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseGeneralValid,
    testing::Values(GeneralCase{"2", 2.0}, GeneralCase{"2.0", 2.0}, GeneralCase{" 2", 2.0},
                    GeneralCase{"+2", 2.0}, GeneralCase{"02", 2.0}, GeneralCase{"2.00001", 2.00001},
                    GeneralCase{"0.3", 0.3}, GeneralCase{"1", 1.0}, GeneralCase{"0", 0.0},
                    GeneralCase{"12e0", 12.0}, GeneralCase{"1.2e1", 12.0},
                    GeneralCase{"0.1234567890123456789", 0.1234567890123456789},
                    GeneralCase{"123456789012345678901234567890", 123456789012345678901234567890.0},
                    GeneralCase{"4.9406564584124654e-324", 4.9406564584124654e-324},
                    GeneralCase{"1.7976931348623157e308", 1.7976931348623157e308},
                    GeneralCase{"1e-400", 0.0}, GeneralCase{"1e400", HUGE_VAL},
                    GeneralCase{"-1e400", -HUGE_VAL}),
    by_text<GeneralCase>);

TEST(ParseGeneral, SharesTheNotationOfParseFixed) {
    for (const char* text : {"", ".", "-", "+", "1..2", "abc", "1e", "0,5"}) {
        EXPECT_EQ(parse_general(text).error, NumError::not_a_number) << text;
    }
}

struct FormatFixedCase {
    std::int64_t ticks;
    const char* text;
};

class FormatFixed : public testing::TestWithParam<FormatFixedCase> {};

TEST_P(FormatFixed, Writes) {
    EXPECT_EQ(format_fixed(Fixed::from_ticks(GetParam().ticks)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, FormatFixed,
    testing::Values(FormatFixedCase{78, "0.0078"}, FormatFixedCase{620, "0.062"},
                    FormatFixedCase{0, "0"}, FormatFixedCase{-35, "-0.0035"},
                    FormatFixedCase{120000, "12"}, FormatFixedCase{15000, "1.5"},
                    FormatFixedCase{7, "0.0007"}, FormatFixedCase{-10000, "-1"},
                    FormatFixedCase{Fixed::max_ticks, "922337203685477.5807"},
                    FormatFixedCase{-Fixed::max_ticks, "-922337203685477.5807"},
                    FormatFixedCase{INT64_MIN, "-922337203685477.5808"}),
    by_text<FormatFixedCase>);

struct FormatGeneralCase {
    double value;
    const char* text;
};

class FormatGeneral : public testing::TestWithParam<FormatGeneralCase> {};

// Named by the text written; a negative zero, written "0", by its sign as well.
std::string general_name(const testing::TestParamInfo<FormatGeneralCase>& info) {
    const bool unsigned_negative = std::signbit(info.param.value) && info.param.text[0] != '-';
    return (unsigned_negative ? "Negative" : "") + spelled(info.param.text);
}

TEST_P(FormatGeneral, Writes) {
    EXPECT_EQ(format_general(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Products, FormatGeneral,
                         testing::Values(FormatGeneralCase{0.5 * 0.0014, "0.0007"},
                                         FormatGeneralCase{3 * 0.0014, "0.0042"},
                                         FormatGeneralCase{0.3 * 0.0014, "0.00042"},
                                         FormatGeneralCase{1.5 * 0.0014, "0.0021"},
                                         FormatGeneralCase{4 * 0.0014, "0.0056"},
                                         FormatGeneralCase{0.0, "0"}, FormatGeneralCase{-0.0, "0"},
                                         FormatGeneralCase{1.0, "1"},
                                         FormatGeneralCase{-2.5, "-2.5"},
                                         FormatGeneralCase{1234.5, "1234.5"},
                                         FormatGeneralCase{0.0001, "0.0001"},
                                         FormatGeneralCase{999999999999999.0, "999999999999999"},
                                         FormatGeneralCase{0.1 + 0.2, "0.3"}),
                         general_name);

INSTANTIATE_TEST_SUITE_P(OutsideThePlainRange, FormatGeneral,
                         testing::Values(FormatGeneralCase{0.00005, "5e-5"},
                                         FormatGeneralCase{-1.25e-7, "-1.25e-7"},
                                         FormatGeneralCase{1e15, "1e15"},
                                         FormatGeneralCase{1.5e300, "1.5e300"}),
                         general_name);

// A user whose settings write "1.234,5" still reads and writes "1234.5".
TEST(NumberText, IgnoresTheUsersLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Twenty digits take the full reader, which goes through a stream.
    const double long_text = parse_general("1234.5678901234567890123").value;
    const std::string written = format_general(1234.5);
    const std::string fixed = format_fixed(Fixed::from_ticks(12345678));
    std::locale::global(before);
    EXPECT_EQ(long_text, 1234.5678901234567890123);
    EXPECT_EQ(written, "1234.5");
    EXPECT_EQ(fixed, "1234.5678");
    EXPECT_EQ(parse_fixed("1,5").error, NumError::not_a_number);
}

TEST(FormatWhole, Writes) {
    EXPECT_EQ(format_whole(1), "1");
    EXPECT_EQ(format_whole(0), "0");
    EXPECT_EQ(format_whole(-12), "-12");
}

TEST(ToFixed, CountsAsTheGeneralTextWouldReadBack) {
    for (double v : {0.3 * 0.0014, 0.25 * 0.0014, 0.0014, 1.5 * 0.0014, -0.00035, 12.34565}) {
        ASSERT_TRUE(to_fixed(v).ok());
        EXPECT_EQ(to_fixed(v).value, parse_fixed(format_general(v)).value) << v;
    }
    EXPECT_EQ(to_fixed(0.25 * 0.0014).value.ticks(), 4); // 0.00035 goes away from zero
    EXPECT_EQ(to_fixed(1e300).error, NumError::out_of_range);
    EXPECT_EQ(to_fixed(INFINITY).error, NumError::out_of_range);
    EXPECT_FALSE(to_fixed(NAN).ok());
}

TEST(RoundTrip, FixedTextReadsBackExactlyOverTheWholeRange) {
    std::mt19937_64 rng(20261213);
    std::uniform_int_distribution<std::int64_t> whole(-Fixed::max_ticks, Fixed::max_ticks);
    std::uniform_int_distribution<std::int64_t> small(-2000000, 2000000);
    for (int i = 0; i < 200000; ++i) {
        const Fixed x = Fixed::from_ticks((i % 2 == 0) ? whole(rng) : small(rng));
        const Parsed<Fixed> back = parse_fixed(format_fixed(x));
        ASSERT_TRUE(back.ok()) << format_fixed(x);
        ASSERT_EQ(back.value, x);
    }
}

TEST(RoundTrip, GeneralTextReadsBackToTheSameText) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 100000; ++i) {
        const double v = std::pow(10.0, exponent(rng)) * ((i % 3 == 0) ? -1 : 1);
        const std::string text = format_general(v);
        const Parsed<double> back = parse_general(text);
        ASSERT_TRUE(back.ok()) << text;
        ASSERT_EQ(format_general(back.value), text);
        ASSERT_TRUE(parse_fixed(text).ok() || std::abs(v) >= 9e14) << text;
    }
}

// printf's %.15g is an independent rounding to 15 significant digits: both texts must name the
// same decimal, and so read back the same in either reading.
TEST(RoundTrip, GeneralTextIsTheFifteenDigitRounding) {
    std::mt19937_64 rng(1440);
    std::uniform_int_distribution<std::int64_t> weight(-100000000, 100000000);
    std::uniform_real_distribution<double> exponent(-4.0, 14.9);
    for (int i = 0; i < 200000; ++i) {
        const double v = (i % 2 == 0) ? to_general(Fixed::from_ticks(weight(rng))) * 0.0014
                                      : std::pow(10.0, exponent(rng)) * ((i % 3 == 0) ? -1 : 1);
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.15g", v);
        const std::string text = format_general(v);
        ASSERT_EQ(parse_general(text).value, parse_general(reference).value) << text;
        ASSERT_EQ(parse_fixed(text).value, parse_fixed(reference).value) << text;
        ASSERT_EQ(to_fixed(v).value, parse_fixed(reference).value) << reference;
    }
}

} // namespace
} // namespace varnock

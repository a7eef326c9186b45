#include "varnock/calc/length_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varnock {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    Unit default_unit;
    NumError error;
    std::int64_t nm; // when it reads
    Unit unit;       // the unit the text counts in
};

class LengthParser : public testing::TestWithParam<ParseCase> {};

TEST_P(LengthParser, ReadsTheNumberAndItsUnit) {
    const ParseCase& c = GetParam();
    const Parsed<TypedLength> p = parse_length(c.text, c.default_unit);
    ASSERT_EQ(p.error, c.error) << c.text;
    if (p.ok()) {
        EXPECT_EQ(p.value.length.nm(), c.nm) << c.text;
        EXPECT_EQ(p.value.unit, c.unit) << c.text;
    }
}

constexpr NumError ok = NumError::none;
constexpr NumError junk = NumError::not_a_number;
constexpr NumError range = NumError::out_of_range;

INSTANTIATE_TEST_SUITE_P(
    Texts, LengthParser,
    testing::Values(
        // Bare numbers count in the default unit.
        ParseCase{"BareInches", "0.062", Unit::in, ok, 1'574'800, Unit::in},
        ParseCase{"BareMils", "8", Unit::mil, ok, 203'200, Unit::mil},
        ParseCase{"BareMillimetres", "1.6", Unit::mm, ok, 1'600'000, Unit::mm},
        ParseCase{"BareMicrometres", "35", Unit::um, ok, 35'000, Unit::um},
        // Every suffix, with and without a space, in any case.
        ParseCase{"In", "0.062in", Unit::mm, ok, 1'574'800, Unit::in},
        ParseCase{"InSpaced", "0.062 in", Unit::mm, ok, 1'574'800, Unit::in},
        ParseCase{"InchMark", "1\"", Unit::mm, ok, 25'400'000, Unit::in},
        ParseCase{"InchUpper", "1 INCH", Unit::mm, ok, 25'400'000, Unit::in},
        ParseCase{"Mil", "8mil", Unit::in, ok, 203'200, Unit::mil},
        ParseCase{"MilMixedCase", "8 MiL", Unit::in, ok, 203'200, Unit::mil},
        ParseCase{"Thou", "3.5thou", Unit::in, ok, 88'900, Unit::mil},
        ParseCase{"Mm", "0.2mm", Unit::in, ok, 200'000, Unit::mm},
        ParseCase{"MmUpper", "1.6 MM", Unit::in, ok, 1'600'000, Unit::mm},
        ParseCase{"Um", "35um", Unit::in, ok, 35'000, Unit::um},
        ParseCase{"MicroSign", "35 \u00b5m", Unit::in, ok, 35'000, Unit::um},
        ParseCase{"GreekMu", "35\u03bcm", Unit::in, ok, 35'000, Unit::um},
        ParseCase{"MicroSignUpperM", "35\u00b5M", Unit::in, ok, 35'000, Unit::um},
        ParseCase{"OuterBlanks", " \t17.5 um\t ", Unit::in, ok, 17'500, Unit::um},
        ParseCase{"Exponent", "1.6e-3 mm", Unit::in, ok, 1'600, Unit::mm},
        // Signs.
        ParseCase{"NegativeMm", "-0.1mm", Unit::in, ok, -100'000, Unit::mm},
        ParseCase{"PlusUm", "+5um", Unit::in, ok, 5'000, Unit::um},
        ParseCase{"NegativeZero", "-0 mil", Unit::in, ok, 0, Unit::mil},
        // Inches keep their rounding to 0.0001 in; the rest count to the nanometre.
        ParseCase{"InchRoundsUp", "0.00005", Unit::in, ok, 2'540, Unit::in},
        ParseCase{"InchRoundsDown", "0.000049", Unit::in, ok, 0, Unit::in},
        ParseCase{"InchFiveDigits", "0.00042", Unit::in, ok, 10'160, Unit::in},
        ParseCase{"NanometreHalfUp", "0.0005um", Unit::in, ok, 1, Unit::um},
        ParseCase{"NanometreBelowHalf", "0.00049um", Unit::in, ok, 0, Unit::um},
        ParseCase{"NegativeHalfAway", "-0.0005 um", Unit::in, ok, -1, Unit::um},
        // A mil is 25.4 um: the rounding is that of the exact product.
        ParseCase{"MilQuarterNanometre", "0.00001mil", Unit::in, ok, 0, Unit::mil},
        ParseCase{"MilHalfNanometre", "0.00002mil", Unit::in, ok, 1, Unit::mil},
        ParseCase{"MilHalfWay", "0.0025 mil", Unit::in, ok, 64, Unit::mil},
        ParseCase{"MilJustBelowHalf", "0.00249 mil", Unit::in, ok, 63, Unit::mil},
        // Junk.
        ParseCase{"UnknownUnit", "35nm", Unit::in, junk, 0, Unit::in},
        ParseCase{"UnitAlone", "mm", Unit::in, junk, 0, Unit::in},
        ParseCase{"TwoUnits", "1mm mm", Unit::in, junk, 0, Unit::in},
        ParseCase{"UnitFirst", "mm 1", Unit::in, junk, 0, Unit::in},
        ParseCase{"Comma", "0,2mm", Unit::in, junk, 0, Unit::in},
        ParseCase{"Empty", "", Unit::mm, junk, 0, Unit::mm},
        ParseCase{"SpaceInNumber", "1 .5mm", Unit::in, junk, 0, Unit::in},
        ParseCase{"DanglingExponent", "1e mm", Unit::in, junk, 0, Unit::in},
        ParseCase{"Plural", "2 mils", Unit::in, junk, 0, Unit::in},
        // Range.
        ParseCase{"LargestMm", "9223372036854.775807mm", Unit::in, ok, INT64_MAX, Unit::mm},
        ParseCase{"BeyondMm", "9223372036854.775808mm", Unit::in, range, 0, Unit::mm},
        ParseCase{"HugeUm", "1e300um", Unit::in, range, 0, Unit::um}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(LengthParser, InchesBeyondTheNanometreRangeKeepTheirSign) {
    const Parsed<TypedLength> up = parse_length("922337203685477.58", Unit::in);
    EXPECT_EQ(up.error, NumError::too_long);
    EXPECT_EQ(up.value.length, Length::max());
    const Parsed<TypedLength> down = parse_length("-922337203685477.58", Unit::in);
    EXPECT_EQ(down.error, NumError::too_long);
    EXPECT_EQ(down.value.length, Length::min());
    EXPECT_EQ(parse_length("1e15", Unit::in).error, NumError::out_of_range);
}

TEST(Units, ConvertExactly) {
    EXPECT_EQ(nm_per_unit(Unit::in), 25'400'000);
    EXPECT_EQ(nm_per_unit(Unit::mil), 25'400);
    EXPECT_EQ(nm_per_unit(Unit::mm), 1'000'000);
    EXPECT_EQ(nm_per_unit(Unit::um), 1'000);
    // 1 in is 1000 mil and 25.4 mm, whichever way it is typed.
    for (const char* text : {"1in", "1000mil", "25.4mm", "25400um", "1000 thou"}) {
        EXPECT_EQ(parse_length(text, Unit::in).value.length.nm(), 25'400'000) << text;
    }
    for (Unit u : all_units) {
        EXPECT_EQ(read_unit_key(unit_key(u)), u);
    }
    EXPECT_EQ(read_unit_key("µm"), std::nullopt);
    EXPECT_EQ(unit_symbol(Unit::um), "\u00b5m");
}

struct FormatCase {
    std::int64_t nm;
    Unit unit;
    const char* text;
};

class LengthFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(LengthFormat, RoundsHalfAwayFromZeroAtTheUnitsResolution) {
    EXPECT_EQ(format_length(Length::from_nm(GetParam().nm), GetParam().unit), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, LengthFormat,
    testing::Values(FormatCase{0, Unit::in, "0"}, FormatCase{1'574'800, Unit::in, "0.062"},
                    FormatCase{1'270, Unit::in, "0.0001"}, FormatCase{1'269, Unit::in, "0"},
                    FormatCase{-1'270, Unit::in, "-0.0001"}, FormatCase{-1'269, Unit::in, "0"},
                    FormatCase{1'600'000, Unit::in, "0.063"}, FormatCase{25'400'000, Unit::in, "1"},
                    FormatCase{127, Unit::mil, "0.01"}, FormatCase{126, Unit::mil, "0"},
                    FormatCase{203'200, Unit::mil, "8"}, FormatCase{35'560, Unit::mil, "1.4"},
                    FormatCase{-381, Unit::mil, "-0.02"}, FormatCase{50, Unit::mm, "0.0001"},
                    FormatCase{49, Unit::mm, "0"}, FormatCase{1'587'500, Unit::mm, "1.5875"},
                    FormatCase{1'574'800, Unit::mm, "1.5748"},
                    FormatCase{-1'600'050, Unit::mm, "-1.6001"}, FormatCase{50, Unit::um, "0.1"},
                    FormatCase{-50, Unit::um, "-0.1"}, FormatCase{35'560, Unit::um, "35.6"},
                    FormatCase{35'000, Unit::um, "35"},
                    FormatCase{INT64_MAX, Unit::um, "9223372036854775.8"},
                    FormatCase{-INT64_MAX, Unit::in, "-363124883340.7392"}));

TEST(LengthFormat, ReadsBackAsTheRoundedValue) {
    // What a unit shows reads back, in that unit, as the length rounded to its resolution.
    for (Unit u : all_units) {
        for (std::int64_t nm : {0LL, 1LL, 1'270LL, 35'560LL, 1'587'500LL, -987'654'321LL}) {
            const Parsed<TypedLength> back = parse_length(format_length(Length::from_nm(nm), u), u);
            ASSERT_TRUE(back.ok());
            EXPECT_EQ(back.value.length.nm(),
                      divide_rounded(nm, resolution_nm(u)) * resolution_nm(u))
                << nm << " " << unit_key(u);
        }
    }
}

TEST(LengthArithmetic, IsExactOrEmpty) {
    const Length top = Length::max();
    const Length one = Length::from_nm(1);
    EXPECT_EQ(top + one, std::nullopt);
    EXPECT_EQ(Length::min() - one, std::nullopt);
    EXPECT_EQ(top - one, Length::from_nm(INT64_MAX - 1));
    EXPECT_EQ(Length::min() + top, Length());
    EXPECT_EQ(Length::from_nm(35'560) * 3, Length::from_nm(106'680));
    EXPECT_EQ(top * 2, std::nullopt);
    EXPECT_EQ(Length::min() * -1, top);
    EXPECT_EQ(Length::from_nm(2) * INT64_MIN, std::nullopt);
}

struct WeightCase {
    const char* text;
    NumError error;
    std::int64_t ticks; // 0.0001 oz
};

class CopperWeightText : public testing::TestWithParam<WeightCase> {};

TEST_P(CopperWeightText, ReadsAsFabSheetsWriteIt) {
    const Parsed<Fixed> p = parse_copper_weight(GetParam().text);
    ASSERT_EQ(p.error, GetParam().error) << GetParam().text;
    if (p.ok()) {
        EXPECT_EQ(p.value.ticks(), GetParam().ticks) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notations, CopperWeightText,
    testing::Values(WeightCase{"0.5", ok, 5'000}, WeightCase{".5", ok, 5'000},
                    WeightCase{"1/2", ok, 5'000}, WeightCase{" 1 / 2 ", ok, 5'000},
                    WeightCase{"\u00bd", ok, 5'000}, WeightCase{"H", ok, 5'000},
                    WeightCase{"h", ok, 5'000}, WeightCase{"2oz", ok, 20'000},
                    WeightCase{"2 oz", ok, 20'000}, WeightCase{"2 OZ", ok, 20'000},
                    WeightCase{"1/3", ok, 3'333}, WeightCase{"2/3", ok, 6'667},
                    WeightCase{"\u00bd oz", ok, 5'000}, WeightCase{"-.5", ok, -5'000},
                    WeightCase{"oz", junk, 0}, WeightCase{"1/0", junk, 0},
                    WeightCase{"1/2/3", junk, 0}, WeightCase{"0.5/2", junk, 0},
                    WeightCase{"HH", junk, 0}, WeightCase{"2 ozs", junk, 0},
                    WeightCase{"heavy", junk, 0}, WeightCase{"", junk, 0}));

} // namespace
} // namespace varnock

// The stack-up reader on board files written here in the style of each KiCad major version, on
// hand-made oddities, and on files it must refuse with the reason and the line.
#include "kicad_boards.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>

namespace varnock {
namespace {

KicadBoardRead read_through_device(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return read_kicad_board(buffer);
}

// The line of the file on which `text` first appears.
int line_of(const QByteArray& file, const QByteArray& text) {
    const qsizetype at = file.indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    return static_cast<int>(file.left(at).count('\n')) + 1;
}

struct StyleCase {
    KicadStyle style;
    int copper;
};

void PrintTo(const StyleCase& style, std::ostream* os) {
    *os << style_name(style.style) << ", " << style.copper << " layers";
}

class ReadEveryStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(ReadEveryStyle, GivesEveryLayerInStackupOrderWithItsSublayersAndMasks) {
    const KicadStackup expected = sample_stackup(GetParam().copper);
    const QByteArray file = board_text(expected, GetParam().style);
    for (const KicadBoardRead& read : {read_kicad_board(file), read_through_device(file)}) {
        ASSERT_TRUE(read.ok()) << read.problem.toStdString() << " on line " << read.line;
        EXPECT_EQ(read.stackup, expected);
        EXPECT_EQ(copper_count(read.stackup), GetParam().copper);
    }
}

std::vector<StyleCase> every_style_and_count() {
    std::vector<StyleCase> cases;
    for (const KicadStyle style :
         {KicadStyle::kicad6, KicadStyle::kicad7, KicadStyle::kicad8, KicadStyle::kicad9}) {
        for (int copper = 2; copper <= max_kicad_copper_layers; copper += 2) {
            cases.push_back({style, copper});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(KicadBoard, ReadEveryStyle, testing::ValuesIn(every_style_and_count()),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             return std::string(style_name(info.param.style)) + "_" +
                                    std::to_string(info.param.copper) + "_layers";
                         });

// A two-layer board around the given stack-up lines: line 5 is the first of them.
QByteArray two_layer_board(const QByteArray& stackup_lines) {
    return "(kicad_pcb (version 20211014) (generator pcbnew)\n"
           "  (general (thickness 1.6))\n"
           "  (setup\n"
           "    (stackup\n" +
           stackup_lines +
           "    )\n"
           "  )\n"
           ")\n";
}

QByteArray two_layer_board_with_top_copper(const QByteArray& thickness) {
    return two_layer_board("      (layer \"F.Cu\" (type \"copper\") (thickness " + thickness +
                           "))\n"
                           "      (layer \"dielectric 1\" (type \"core\") (thickness 1.5))\n"
                           "      (layer \"B.Cu\" (type \"copper\") (thickness 0.035))\n");
}

struct LengthCase {
    const char* text;
    std::int64_t nm;
};

void PrintTo(const LengthCase& length, std::ostream* os) {
    *os << length.text;
}

class ReadLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ReadLength, ConvertsMillimetresToWholeNanometresExactly) {
    const KicadBoardRead read = read_kicad_board(two_layer_board_with_top_copper(GetParam().text));
    ASSERT_TRUE(read.ok()) << read.problem.toStdString();
    EXPECT_EQ(read.stackup.layers.front().slabs.front().thickness_nm, GetParam().nm);
}

INSTANTIATE_TEST_SUITE_P(KicadBoard, ReadLength,
                         testing::Values(LengthCase{"0.035", 35'000}, LengthCase{"1", 1'000'000},
                                         LengthCase{".5", 500'000}, LengthCase{"2.", 2'000'000},
                                         LengthCase{"0", 0}, LengthCase{"0.06813", 68'130},
                                         LengthCase{"0.0350000000", 35'000},
                                         LengthCase{"0.000001", 1},
                                         LengthCase{"998.123456", 998'123'456},
                                         LengthCase{"0.1", 100'000}, LengthCase{"0.3", 300'000}));

TEST(KicadBoard, ReadsWhatKicadLeavesOutAndPassesOverWhatItDoesNotKnow) {
    // No board thickness, no masks, unquoted names as early KiCad 6 files have, words and
    // lists the reader does not know, every kind of whitespace and a mask with no thickness.
    const QByteArray file =
        "\xEF\xBB\xBF(kicad_pcb (version 20211014) (host pcbnew \"(6.0.0)\")\r\n"
        "\t(general (drawings 3) (links \"(thickness 9)\"))\r\n"
        "  (future_section (stackup (layer \"X.Cu\" (type \"copper\") (thickness 5))))\r\n"
        "  (setup (last_trace_width 0.25) ()\f(stackup\v\n"
        "    (layer F.Mask (type \"Top Solder Mask\") (color Green))\n"
        "    (layer F.Cu (type copper) (thickness 0.035) (material \"Cu\") (future_field 1 "
        "(nested x)) stray)\n"
        "    (layer \"dielectric 1\" (type \"PrePreg\") (thickness 0.2 locked) (material "
        "\"Rogers \\\"4350B\\\" \\\\ \\x41\\102\\n(ok)\") (epsilon_r 3.48) (loss_tangent "
        "0.0037))\n"
        "    (edge_connector bevelled)\n"
        "    (layer \"B.Cu\" (type \"copper\") (thickness 0.07))))\n"
        "  (footprint \"unclosed\n";
    const KicadBoardRead read = read_kicad_board(file);
    ASSERT_TRUE(read.ok()) << read.problem.toStdString() << " on line " << read.line;

    KicadStackup expected;
    expected.layers = {
        {KicadLayerKind::copper, "F.Cu", {slab(35'000)}},
        {KicadLayerKind::prepreg,
         "dielectric 1",
         {slab(200'000, "Rogers \"4350B\" \\ AB\n(ok)", "3.48", "0.0037", true)}},
        {KicadLayerKind::copper, "B.Cu", {slab(70'000)}},
    };
    expected.top_mask = KicadSlab{};
    EXPECT_EQ(read.stackup, expected);
}

TEST(KicadBoard, ReadsNoFurtherThanTheSetupSection) {
    // Eight megabytes of footprints after the setup, ending in bytes that are no s-expression.
    const KicadStackup expected = sample_stackup(4);
    QByteArray file = board_text(expected, KicadStyle::kicad8);
    file.chop(2); // the board's close
    const qsizetype opening = file.size();
    const QByteArray footprint = "\t(footprint \"C_0402\" (layer \"F.Cu\") (at 10 20))\n";
    file += footprint.repeated(8 * 1024 * 1024 / footprint.size()) + "\"\x01((";

    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    const KicadBoardRead read = read_kicad_board(buffer);
    ASSERT_TRUE(read.ok()) << read.problem.toStdString();
    EXPECT_EQ(read.stackup, expected);
    EXPECT_LT(buffer.pos(), opening + 128 * 1024) << "read " << buffer.pos() << " bytes";
}

TEST(KicadBoard, CountsLinesAcrossTheChunksItReadsADeviceIn) {
    // A title block far larger than one chunk, with line breaks inside and outside its texts,
    // before a fault whose line must come out the same from a device and from memory.
    QByteArray file = "(kicad_pcb (version 20240108)\n  (title_block\n";
    for (int i = 0; i < 3000; ++i) {
        file += "    (comment 1 \"" + QByteArray(40, 'x') + "\n" + QByteArray(20, ')') + "\")\n";
    }
    file += "  )\n  (setup (stackup\n    (layer \"F.Cu\" (type \"copper\") (thickness 0.035))\n";
    const int fault_line = static_cast<int>(file.count('\n')) + 1;
    file += "    (layer \"B.Cu\" (type \"copper\") (thickness 0.035))))\n)\n";
    ASSERT_GT(file.size(), 200 * 1024);
    for (const KicadBoardRead& read : {read_kicad_board(file), read_through_device(file)}) {
        EXPECT_EQ(read.line, fault_line) << read.problem.toStdString();
        EXPECT_TRUE(read.problem.contains("no dielectric between them"))
            << read.problem.toStdString();
    }
}

struct RefusalCase {
    const char* name;
    QByteArray file;
    int line;
    const char* reason;
};

void PrintTo(const RefusalCase& refusal, std::ostream* os) {
    *os << refusal.name;
}

class RefuseBoard : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefuseBoard, NamesTheReasonAndTheLine) {
    for (const KicadBoardRead& read :
         {read_kicad_board(GetParam().file), read_through_device(GetParam().file)}) {
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.problem.contains(QString::fromUtf8(GetParam().reason)))
            << read.problem.toStdString();
        EXPECT_EQ(read.line, GetParam().line) << read.problem.toStdString();
        EXPECT_EQ(read.stackup, KicadStackup{});
    }
}

QByteArray fourteen_layers() {
    return board_text(sample_stackup(14), KicadStyle::kicad7);
}

QByteArray cut_inside_stackup() {
    const QByteArray whole = board_text(sample_stackup(4), KicadStyle::kicad8);
    return whole.left(whole.indexOf("(layer \"In2.Cu\""));
}

const char* const cu = "      (layer \"F.Cu\" (type \"copper\") (thickness 0.035))\n";
const char* const core = "      (layer \"dielectric 1\" (type \"core\") (thickness 1.5))\n";
const char* const bottom = "      (layer \"B.Cu\" (type \"copper\") (thickness 0.035))\n";

const RefusalCase refusals[] = {
    {"Empty", "", 1, "not a KiCad board"},
    {"Schematic", "\n(kicad_sch (version 20211014))\n", 2, "not a KiCad board"},
    {"NoSetup", "(kicad_pcb (version 20211014)\n  (general (thickness 1.6))\n)\n", 3,
     "no setup section"},
    {"SetupWithoutStackup",
     "(kicad_pcb\n  (setup\n    (pad_to_mask_clearance 0)\n  )\n  (net 0 \"\")\n)\n", 2,
     "no stack-up"},
    {"CutBeforeSetup", "(kicad_pcb (version 20211014)\n  (layers\n    (0 \"F.Cu\" signal)\n", 4,
     "ends before its setup section"},
    {"CutInsideStackup", cut_inside_stackup(),
     static_cast<int>(cut_inside_stackup().count('\n')) + 1,
     "ends inside the setup section that begins on line"},
    {"CutInsideGeneral", "(kicad_pcb\n  (general\n    (thickness 1.6", 3,
     "ends before its setup section"},
    {"UnclosedText",
     "(kicad_pcb\n  (setup\n    (stackup\n      (layer \"F.Cu\" (type \"copper) (thickness "
     "0.035))\n    )\n  )\n)\n",
     4, "never closed"},
    {"FourteenCopperLayers", fourteen_layers(), line_of(fourteen_layers(), "(layer \"In12.Cu\""),
     "14 copper layers"},
    {"NoCopper",
     two_layer_board("      (layer \"F.Mask\" (type \"Top Solder Mask\") (thickness 0.01))\n"), 4,
     "no copper layer"},
    {"CopperOnCopper", two_layer_board(QByteArray(cu) + bottom), 6, "no dielectric between"},
    {"DielectricOnDielectric", two_layer_board(QByteArray(cu) + core + core + bottom), 7,
     "no copper between"},
    {"DielectricAboveTheTop", two_layer_board(QByteArray(core) + cu + core + bottom), 5,
     "lies above the top copper"},
    {"DielectricBelowTheBottom", two_layer_board(QByteArray(cu) + core + bottom + core), 8,
     "lies below the bottom copper"},
    {"UnknownDielectric",
     two_layer_board(QByteArray(cu) +
                     "      (layer \"dielectric 1\" (type \"foam\") (thickness 1.5))\n" + bottom),
     6, "a core or a prepreg"},
    {"LayerWithoutType",
     two_layer_board(QByteArray(cu) + core + "      (layer \"B.Cu\" (thickness 0.035))\n"), 7,
     "has no type"},
    {"CopperWithoutThickness",
     two_layer_board(QByteArray(cu) + core + "      (layer \"B.Cu\" (type \"copper\"))\n"), 7,
     "\"B.Cu\" has no thickness"},
    {"SublayerWithoutThickness",
     two_layer_board(QByteArray(cu) +
                     "      (layer \"dielectric 1\" (type \"core\") (thickness 1.5)\n"
                     "        addsublayer (material \"FR4\"))\n" +
                     bottom),
     6, "sublayer 2 of \"dielectric 1\" has no thickness"},
    {"CopperWithSublayers",
     two_layer_board(QByteArray(cu) + core +
                     "      (layer \"B.Cu\" (type \"copper\") (thickness 0.035)\n"
                     "        addsublayer (thickness 0.035))\n"),
     7, "\"B.Cu\" has sublayers, which only a dielectric has"},
    {"MaskWithSublayers",
     two_layer_board(QByteArray(cu) + core + bottom +
                     "      (layer \"B.Mask\" (type \"Bottom Solder Mask\") (thickness 0.01) "
                     "addsublayer (thickness 0.01))\n"),
     8, "has sublayers"},
    {"NotANumber", two_layer_board_with_top_copper("0.0x5"), 5, "not a length"},
    {"Negative", two_layer_board_with_top_copper("-0.035"), 5, "not a length"},
    {"Exponent", two_layer_board_with_top_copper("3.5e-2"), 5, "not a length"},
    {"QuotedLength", two_layer_board_with_top_copper("\"0.035\""), 5, "not a length"},
    {"FinerThanANanometre", two_layer_board_with_top_copper("0.0350001"), 5,
     "finer than a nanometre"},
    {"AMetre", two_layer_board_with_top_copper("1000"), 5, "a metre or more"},
    {"SublayersOfAMetre",
     two_layer_board(QByteArray(cu) +
                     "      (layer \"dielectric 1\" (type \"core\") (thickness 600)\n"
                     "        addsublayer (thickness 400))\n" +
                     bottom),
     6, "a metre thick or more"},
    {"BoardOfAMetre",
     two_layer_board("      (layer \"F.Mask\" (type \"Top Solder Mask\") (thickness 500))\n" +
                     QByteArray(cu) +
                     "      (layer \"dielectric 1\" (type \"core\") (thickness 500))\n" + bottom),
     4, "the stack-up is a metre thick or more"},
    {"EpsilonNotANumber",
     two_layer_board(QByteArray(cu) +
                     "      (layer \"dielectric 1\" (type \"core\") (thickness 1.5)\n"
                     "        (epsilon_r 4,5))\n" +
                     bottom),
     7, "epsilon_r \"4,5\" is not a number"},
    {"BoardThicknessNotALength",
     "(kicad_pcb\n  (general\n    (thickness 1.6mm))\n  (setup (stackup)))\n", 3, "not a length"},
    {"TwoTopMasks",
     two_layer_board("      (layer \"F.Mask\" (type \"Top Solder Mask\") (thickness 0.01))\n" +
                     QByteArray(cu) + core + bottom +
                     "      (layer \"F.Mask\" (type \"Top Solder Mask\") (thickness 0.01))\n"),
     9, "a second Top Solder Mask"},
};

INSTANTIATE_TEST_SUITE_P(KicadBoard, RefuseBoard, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace varnock

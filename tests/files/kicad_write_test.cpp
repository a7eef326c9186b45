// The board writer: what it writes reads back to the same stack-up, every length exactly, and a
// stack-up KiCad could not hold is refused with the reason.
#include "kicad_boards.h"

#include <gtest/gtest.h>

#include <string>

namespace varnock {
namespace {

// The stack-up as it reads back from a written board: KiCad's names for its layers, and the
// board thickness KiCad works out, masks included.
KicadStackup as_written(KicadStackup stackup) {
    const int copper = copper_count(stackup);
    int copper_index = 0;
    int dielectric_index = 0;
    std::int64_t total = 0;
    for (KicadLayer& layer : stackup.layers) {
        layer.name = layer.kind == KicadLayerKind::copper
                         ? copper_layer_name(copper_index++, copper)
                         : QStringLiteral("dielectric %1").arg(++dielectric_index);
        total += *layer_thickness_nm(layer);
    }
    for (const std::optional<KicadSlab>& mask : {stackup.top_mask, stackup.bottom_mask}) {
        total += mask ? mask->thickness_nm.value_or(0) : 0;
    }
    stackup.board_thickness_nm = total;
    return stackup;
}

// A stack-up as Varnock holds one: no KiCad names, no board thickness of KiCad's.
KicadStackup unnamed(KicadStackup stackup) {
    for (KicadLayer& layer : stackup.layers) {
        layer.name.clear();
    }
    stackup.board_thickness_nm.reset();
    return stackup;
}

KicadStackup hostile_texts() {
    KicadStackup stackup = sample_stackup(4);
    stackup.layers[1].slabs[0].material = "\") (thickness 9) (x \"";
    stackup.layers[3].slabs[0].material = "back\\slash \"quoted\" line\nbreak\r(µ-Füll 🙂)";
    stackup.top_mask->material = "(((";
    return stackup;
}

KicadStackup masks_in_part() {
    KicadStackup stackup = sample_stackup(6);
    stackup.layers[0].slabs[0].locked = true;
    stackup.top_mask.reset();
    stackup.bottom_mask = KicadSlab{std::nullopt, false, "Liquid", "", ""};
    return stackup;
}

struct RoundTrip {
    const char* name;
    KicadStackup stackup;
};

void PrintTo(const RoundTrip& trip, std::ostream* os) {
    *os << trip.name;
}

class WriteAndReadBack : public testing::TestWithParam<RoundTrip> {};

TEST_P(WriteAndReadBack, GivesTheSameStackup) {
    const KicadBoardWritten written = write_kicad_board(GetParam().stackup);
    ASSERT_TRUE(written.ok()) << written.problem.toStdString();
    const KicadBoardRead read = read_kicad_board(written.bytes);
    ASSERT_TRUE(read.ok()) << read.problem.toStdString() << " on line " << read.line << "\n"
                           << written.bytes.toStdString();
    EXPECT_EQ(read.stackup, as_written(GetParam().stackup)) << written.bytes.toStdString();
}

std::vector<RoundTrip> round_trips() {
    std::vector<RoundTrip> trips;
    static const char* const names[] = {"2", "4", "6", "8", "10", "12"};
    for (int copper = 2; copper <= max_kicad_copper_layers; copper += 2) {
        trips.push_back({names[copper / 2 - 1], sample_stackup(copper)});
    }
    trips.push_back({"MadeInVarnock", unnamed(sample_stackup(8))});
    trips.push_back({"HostileTexts", hostile_texts()});
    trips.push_back({"MasksInPart", masks_in_part()});
    return trips;
}

INSTANTIATE_TEST_SUITE_P(KicadBoard, WriteAndReadBack, testing::ValuesIn(round_trips()),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             return std::string(info.param.name);
                         });

TEST(KicadBoard, WritesTheFormatOfKicad6AndEveryLengthExactlyInMillimetres) {
    KicadStackup stackup = sample_stackup(8); // with a sublayer of one nanometre
    stackup.layers[0].slabs[0].thickness_nm = 35'000;
    stackup.layers[2].slabs[0].thickness_nm = 123'456'789;
    const KicadBoardWritten written = write_kicad_board(stackup);
    ASSERT_TRUE(written.ok()) << written.problem.toStdString();
    const QByteArray bytes = written.bytes;
    EXPECT_TRUE(bytes.startsWith("(kicad_pcb (version 20211014) (generator \"varnock\")\n"));
    const std::int64_t total = *as_written(stackup).board_thickness_nm;
    EXPECT_TRUE(bytes.contains("  (general\n    (thickness " + mm(total) + ")\n  )\n"));
    for (const char* text :
         {"(layer \"F.Cu\" (type \"copper\") (thickness 0.035))",
          "(layer \"In1.Cu\" (type \"copper\") (thickness 123.456789))",
          "(thickness 0.000001 locked) (material \"2116 RC58%\") (epsilon_r 4.25) "
          "(loss_tangent 1e-05)",
          "(layer \"dielectric 1\" (type \"prepreg\") (thickness 0.11) (material \"FR4\") "
          "(epsilon_r 4.5) (loss_tangent 0.02) addsublayer (thickness 0.06813)",
          "(layer \"dielectric 2\" (type \"core\") (thickness 0.12 locked)",
          "(layer \"F.Mask\" (type \"Top Solder Mask\") (thickness 0.01) (material \"Epoxy\")",
          "(layer \"B.Mask\" (type \"Bottom Solder Mask\") (thickness 0.0254))",
          "(0 \"F.Cu\" signal)", "(6 \"In6.Cu\" signal)", "(31 \"B.Cu\" signal)"}) {
        EXPECT_TRUE(bytes.contains(text)) << text << "\n" << bytes.toStdString();
    }
    EXPECT_FALSE(bytes.contains("(7 ")) << bytes.toStdString();
}

struct WriteRefusal {
    const char* name;
    KicadStackup stackup;
    const char* reason;
};

void PrintTo(const WriteRefusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

class RefuseToWrite : public testing::TestWithParam<WriteRefusal> {};

TEST_P(RefuseToWrite, SaysWhyKicadCouldNotHoldIt) {
    const KicadBoardWritten written = write_kicad_board(GetParam().stackup);
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(written.bytes.isEmpty());
    EXPECT_TRUE(written.problem.contains(QString::fromUtf8(GetParam().reason)))
        << written.problem.toStdString();
}

KicadStackup with(KicadStackup stackup, void (*change)(KicadStackup&)) {
    change(stackup);
    return stackup;
}

const WriteRefusal write_refusals[] = {
    {"OddCount", unnamed(with(sample_stackup(4), [](KicadStackup& s) { s.layers.resize(5); })),
     "even number of copper layers, and this stack-up has 3"},
    {"OneCopperLayer", with(sample_stackup(2), [](KicadStackup& s) { s.layers.resize(1); }),
     "even number of copper layers, and this stack-up has 1"},
    {"NoCopper", KicadStackup{}, "no copper layer"},
    {"MoreThanKicadHolds", sample_stackup(34), "32 copper layers at most"},
    {"NoTotal",
     unnamed(with(sample_stackup(4),
                  [](KicadStackup& s) { s.layers[3].slabs[0].thickness_nm.reset(); })),
     "no Total: layer 4 of the stack-up has no thickness"},
    {"NoSublayerThickness",
     with(sample_stackup(4), [](KicadStackup& s) { s.layers[1].slabs[1].thickness_nm.reset(); }),
     "no Total: dielectric 1 has no thickness"},
    {"DielectricOnTop",
     unnamed(with(sample_stackup(4), [](KicadStackup& s) { s.layers.erase(s.layers.begin()); })),
     "layer 1 of the stack-up lies above the top copper layer"},
    {"CopperOnCopper",
     with(sample_stackup(4), [](KicadStackup& s) { s.layers.erase(s.layers.begin() + 3); }),
     "In1.Cu and In2.Cu have no dielectric between them"},
    {"Negative",
     with(sample_stackup(2), [](KicadStackup& s) { s.layers[2].slabs[0].thickness_nm = -1; }),
     "B.Cu has a thickness KiCad cannot hold"},
    {"AMetreThick",
     with(sample_stackup(2),
          [](KicadStackup& s) {
              s.layers[1].slabs[0].thickness_nm = 999'000'000;
              s.top_mask->thickness_nm = 999'000'000;
          }),
     "the board is a metre thick or more"},
    {"EpsilonNotANumber",
     with(sample_stackup(2), [](KicadStackup& s) { s.layers[1].slabs[0].epsilon_r = "4,5"; }),
     "the epsilon_r of dielectric 1, \"4,5\", is not a number"},
    {"LossTangentThatWouldBreakTheFile",
     with(sample_stackup(2),
          [](KicadStackup& s) { s.bottom_mask->loss_tangent = "0) (thickness 5"; }),
     "the loss_tangent of bottom solder mask"},
};

INSTANTIATE_TEST_SUITE_P(KicadBoard, RefuseToWrite, testing::ValuesIn(write_refusals),
                         [](const testing::TestParamInfo<WriteRefusal>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace varnock

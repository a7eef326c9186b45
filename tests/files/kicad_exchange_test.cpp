// A KiCad stack-up as Varnock's rows and back: what each KiCad layer becomes, what a stack-up
// KiCad cannot hold is refused for, and that figures survive the way out and back.
#include "kicad_boards.h"

#include "varnock/calc/evaluate.h"
#include "varnock/calc/length_text.h"
#include "varnock/files/kicad_exchange.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace varnock {
namespace {

bool has_note(const KicadFacts& facts, const std::string& part) {
    for (const std::string& note : facts.notes) {
        if (note.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(KicadToStackup, CopperInOrderInMillimetresWithSublayersSummedAndMasksNoted) {
    const KicadStackup kicad = sample_stackup(6);
    const KicadOpened opened = stackup_from_kicad(kicad);
    const Stackup& s = opened.stackup;
    EXPECT_EQ(s.unit, Unit::mm);
    EXPECT_EQ(read_mode(s.mode), CopperMode::thickness);
    EXPECT_EQ(s.layers, "6");
    EXPECT_EQ(s.plating, "0");
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(s.copper[row].thickness, mm(17'000 + 1'000 * row)) << row;
    }
    // Dielectric 1 has a second sublayer of 68.13 um, counted into its row.
    EXPECT_EQ(s.dielectric[0].kind, "Pre-Preg");
    EXPECT_EQ(s.dielectric[0].thickness, mm(110'000 + 68'130));
    EXPECT_EQ(s.dielectric[1].kind, "Core");
    EXPECT_EQ(s.dielectric[1].thickness, mm(120'000));
    // Each row keeps its sublayers' materials.
    EXPECT_EQ(s.dielectric[0].material, "FR4 + R-1551(W)");
    EXPECT_EQ(s.dielectric[1].material, "FR4");

    const Evaluation e = evaluate(s);
    ASSERT_TRUE(e.total) << e.message;
    std::int64_t layers = 0;
    for (const KicadLayer& layer : kicad.layers) {
        layers += *layer_thickness_nm(layer);
    }
    EXPECT_EQ(e.total->nm(), layers);
    EXPECT_EQ(opened.facts.board_thickness, Length::from_nm(*kicad.board_thickness_nm));
    EXPECT_EQ(opened.facts.top_mask, kicad.top_mask);
    EXPECT_TRUE(has_note(opened.facts, "has 2 sublayers, counted as their sum: 0.11 mm + "
                                       "0.06813 mm."));
    EXPECT_TRUE(has_note(opened.facts, "sublayer 2: R-1551(W), epsilon_r 4.3, loss_tangent 0.018"));
    EXPECT_TRUE(has_note(opened.facts, "Top solder mask: 0.01 mm, Epoxy"));
    EXPECT_TRUE(has_note(opened.facts, "Bottom solder mask: 0.0254 mm, outside the Total."));
}

// Thicknesses KiCad gives to the nanometre stay exact, though the window shows 0.0001 mm.
TEST(KicadToStackup, ThicknessesFinerThanTheWindowShowsStayExact) {
    KicadStackup kicad = sample_stackup(2);
    kicad.layers[0].slabs[0].thickness_nm = 35'001;
    const Evaluation e = evaluate(stackup_from_kicad(kicad).stackup);
    ASSERT_TRUE(e.total) << e.message;
    EXPECT_EQ(e.total->nm(), 35'001 + 110'000 + 68'130 + 18'000);
}

struct WayOut {
    const char* name;
    Stackup stackup;
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

Stackup four_layers_in_inches_by_weight() {
    Stackup s = default_stackup();
    s.layers = "4";
    s.plating = "0.0012";
    return s;
}

Stackup six_layers_in_micrometres() {
    Stackup s = in_unit(default_stackup(), Unit::um);
    s.mode = mode_text(CopperMode::thickness);
    s.layers = "6";
    s.plating = "25";
    for (int row = 0; row < 6; ++row) {
        s.copper[row].thickness = std::to_string(17 + row) + ".5";
    }
    for (int gap = 0; gap < 5; ++gap) {
        s.dielectric[gap] = {gap % 2 ? "Core" : "Pre-Preg", std::to_string(100 + gap) + ".123", {}};
    }
    return s;
}

class StackupWayOutAndBack : public testing::TestWithParam<WayOut> {};

// The board KiCad gets, read back, works out to the same Total and the same layers, the
// plating counted into the outer copper.
TEST_P(StackupWayOutAndBack, GivesTheSameFigures) {
    const Stackup& out = GetParam().stackup;
    const KicadFromStackup kicad = kicad_from_stackup(out);
    ASSERT_TRUE(kicad.ok()) << kicad.problem.toStdString();
    const KicadBoardWritten written = write_kicad_board(kicad.stackup);
    ASSERT_TRUE(written.ok()) << written.problem.toStdString();
    const KicadBoardRead read = read_kicad_board(written.bytes);
    ASSERT_TRUE(read.ok()) << read.problem.toStdString();
    const Stackup back = stackup_from_kicad(read.stackup).stackup;

    const Evaluation before = evaluate(out);
    const Evaluation after = evaluate(back);
    ASSERT_TRUE(before.total && after.total) << after.message;
    EXPECT_EQ(after.total, before.total);
    EXPECT_EQ(back.layers, out.layers);
    EXPECT_EQ(read.stackup.board_thickness_nm, before.total->nm());
    const int n = std::stoi(out.layers);
    for (int gap = 0; gap + 1 < n; ++gap) {
        EXPECT_EQ(back.dielectric[gap].kind, out.dielectric[gap].kind) << gap;
        EXPECT_EQ(parse_length(back.dielectric[gap].thickness, Unit::mm).value.length,
                  parse_length(out.dielectric[gap].thickness, out.unit).value.length)
            << gap;
    }
    const Length plating = parse_length(out.plating, out.unit).value.length;
    Stackup worked = out;
    before.write_into(worked);
    for (int row = 0; row < n; ++row) {
        const Length copper = parse_length(worked.copper[row].thickness, out.unit).value.length;
        const bool outer = row == 0 || row == n - 1;
        EXPECT_EQ(parse_length(back.copper[row].thickness, Unit::mm).value.length,
                  outer ? *(copper + plating) : copper)
            << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, StackupWayOutAndBack,
    testing::Values(WayOut{"TwoLayersAsTheProgramStarts", default_stackup()},
                    WayOut{"FourLayersByWeightWithPlating", four_layers_in_inches_by_weight()},
                    WayOut{"SixLayersInMicrometres", six_layers_in_micrometres()}),
    [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    Stackup stackup;
    const char* reason;
};

void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

Stackup with(void (*change)(Stackup&)) {
    Stackup s = default_stackup();
    change(s);
    return s;
}

class StackupKicadCannotHold : public testing::TestWithParam<Refused> {};

TEST_P(StackupKicadCannotHold, IsRefusedWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.kicad_pcb");
    const QString problem = write_kicad_file(path, GetParam().stackup);
    EXPECT_TRUE(problem.contains(QString::fromUtf8(GetParam().reason))) << problem.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, StackupKicadCannotHold,
    testing::Values(Refused{"NoTotal",
                            with([](Stackup& s) { s.dielectric[0].thickness = "thick"; }),
                            "The stack-up has no Total"},
                    Refused{"OddCount", with([](Stackup& s) { s.layers = "3"; }),
                            "even number of copper layers, and this stack-up has 3"},
                    Refused{"OneLayer", with([](Stackup& s) { s.layers = "1"; }),
                            "even number of copper layers, and this stack-up has 1"},
                    Refused{"KindKicadHasNot",
                            with([](Stackup& s) { s.dielectric[0].kind = "Air"; }),
                            "Dielectric 1 is \"Air\": KiCad takes Core or Pre-Preg only"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

struct BadBoard {
    const char* name;
    QByteArray bytes;
    const char* reason;
};

void PrintTo(const BadBoard& b, std::ostream* os) {
    *os << b.name;
}

class BoardFileRefused : public testing::TestWithParam<BadBoard> {};

TEST_P(BoardFileRefused, NamingTheReasonAndTheLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("board.kicad_pcb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    const KicadFileRead read = read_kicad_file(path);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.problem.startsWith(QStringLiteral("Could not open")));
    EXPECT_TRUE(read.problem.contains(QString::fromUtf8(GetParam().reason)))
        << read.problem.toStdString();
}

QByteArray thirteen_layers() {
    return board_text(sample_stackup(14), KicadStyle::kicad8);
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, BoardFileRefused,
    testing::Values(
        BadBoard{"NoSetup", "(kicad_pcb (version 20211014)\n  (general (thickness 1.6))\n)\n",
                 "Line 3: the board has no stack-up"},
        BadBoard{"Truncated", "(kicad_pcb (version 20211014)\n  (setup\n    (stackup\n", "Line 4:"},
        BadBoard{"MoreThanTwelveCopperLayers", thirteen_layers(), "12"}),
    [](const testing::TestParamInfo<BadBoard>& info) { return std::string(info.param.name); });

// Padding after the setup section is never read, however large: a board of 20 MB opens, though
// no technology file may pass 1 MiB.
TEST(BoardFile, IsReadOnlyAsFarAsItsSetup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.kicad_pcb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray board = board_text(sample_stackup(4), KicadStyle::kicad9);
    board.chop(board.size() - board.lastIndexOf(')'));
    file.write(board);
    const QByteArray padding(1 << 20, ' ');
    for (int i = 0; i < 20; ++i) {
        file.write("  (footprint \"x\" (at 0 0))");
        file.write(padding);
    }
    file.write(")\n");
    file.close();
    const KicadFileRead read = read_kicad_file(path);
    ASSERT_TRUE(read.ok()) << read.problem.toStdString();
    EXPECT_EQ(read.opened.stackup.layers, "4");
}

#ifdef Q_OS_UNIX
// A pipe named .kicad_pcb would keep the reader waiting: it is refused before it is opened.
TEST(BoardFile, APipeIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pipe.kicad_pcb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const KicadFileRead read = read_kicad_file(path);
    EXPECT_TRUE(read.problem.contains(QStringLiteral("not a plain file")))
        << read.problem.toStdString();
}
#endif

struct ThicknessCase {
    std::optional<std::int64_t> kicad_nm;
    std::optional<std::int64_t> total_nm;
    const char* note;
};

class ThicknessNote : public testing::TestWithParam<ThicknessCase> {};

TEST_P(ThicknessNote, SaysByHowMuchKicadAndTheTotalDiffer) {
    auto length = [](std::optional<std::int64_t> nm) {
        return nm ? std::optional<Length>(Length::from_nm(*nm)) : std::nullopt;
    };
    EXPECT_EQ(thickness_note(length(GetParam().kicad_nm), length(GetParam().total_nm), Unit::mm),
              GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, ThicknessNote,
    testing::Values(
        ThicknessCase{1'600'000, 1'580'000,
                      "KiCad records a board thickness of 1.6 mm, solder masks included, 0.02 mm "
                      "more than Varnock's Total of 1.58 mm."},
        ThicknessCase{1'500'000, 1'580'000,
                      "KiCad records a board thickness of 1.5 mm, solder masks included, 0.08 mm "
                      "less than Varnock's Total of 1.58 mm."},
        ThicknessCase{1'580'000, 1'580'000,
                      "KiCad records a board thickness of 1.58 mm, solder masks included, the "
                      "same as Varnock's Total."},
        ThicknessCase{1'600'000, std::nullopt,
                      "KiCad records a board thickness of 1.6 mm, solder masks included; Varnock "
                      "has no Total to set beside it."},
        ThicknessCase{std::nullopt, 1'580'000, "KiCad records no board thickness."}));

} // namespace
} // namespace varnock

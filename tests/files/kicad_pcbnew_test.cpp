// KiCad itself judges the boards Varnock writes: its Python module pcbnew loads each one, gives
// its copper layer count and board thickness, and saves it in its own way; the board KiCad saved
// must read back to the same stack-up. Where KiCad is not installed, the test says so and skips.
#include "kicad_boards.h"

#include "varnock/files/kicad_exchange.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnock {
namespace {

// Loads the board named first, prints "<copper layers> <board thickness in nm>" and saves it
// under the second name.
constexpr const char* load_and_save = R"(import sys
import pcbnew
board = pcbnew.LoadBoard(sys.argv[1])
print(board.GetCopperLayerCount(), board.GetDesignSettings().GetBoardThickness())
sys.exit(0 if pcbnew.SaveBoard(sys.argv[2], board) else 3)
)";

struct PythonRun {
    bool ok = false;
    QString output;
};

PythonRun run_python(const QString& python, const QStringList& arguments) {
    QProcess process;
    process.start(python, arguments);
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
        return {false, QStringLiteral("python did not finish")};
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput()) +
                           QString::fromUtf8(process.readAllStandardError());
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output};
}

// KiCad's Python module lives with the system's Python, where KiCad installs it.
QString python_with_pcbnew(QString* why) {
    QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    if (python.isEmpty()) {
        python = QStandardPaths::findExecutable("python3");
    }
    if (python.isEmpty()) {
        *why = QStringLiteral("no python3 to run KiCad's pcbnew module with");
        return {};
    }
    if (!run_python(python, {"-c", "import pcbnew"}).ok) {
        *why = QStringLiteral("KiCad's Python module pcbnew is not installed for %1 "
                              "(apt-get install kicad)")
                   .arg(python);
        return {};
    }
    return python;
}

// KiCad writes a dielectric's figures in its own way ("1e-05" comes back as "0.00001"); they
// are compared as the numbers they stand for.
KicadStackup figures_as_numbers(KicadStackup stackup) {
    auto normalise = [](KicadSlab& slab) {
        for (QString* figure : {&slab.epsilon_r, &slab.loss_tangent}) {
            if (!figure->isEmpty()) {
                *figure = QString::number(figure->toDouble(), 'g', 12);
            }
        }
    };
    for (KicadLayer& layer : stackup.layers) {
        for (KicadSlab& slab : layer.slabs) {
            normalise(slab);
        }
    }
    for (std::optional<KicadSlab>* mask : {&stackup.top_mask, &stackup.bottom_mask}) {
        if (*mask) {
            normalise(**mask);
        }
    }
    return stackup;
}

// Each test hands KiCad a board written into its own folder: KiCad loads it, gives its copper
// layer count and board thickness, and saves it again; the board it saved is read back.
template <class Param>
class WithPcbnew : public testing::TestWithParam<Param> {
protected:
    struct Judged {
        int copper = 0;
        std::int64_t thickness_nm = 0;
        KicadBoardRead saved;
    };

    void SetUp() override {
        QString why;
        python_ = python_with_pcbnew(&why);
        if (python_.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        ASSERT_TRUE(dir_.isValid());
    }

    QString written_path() const { return dir_.filePath("varnock.kicad_pcb"); }

    // KiCad's verdict on the board at written_path(); a failure is reported and leaves the
    // verdict empty.
    std::optional<Judged> judge() {
        const QString script = dir_.filePath("load_and_save.py");
        const QString saved_path = dir_.filePath("saved by kicad.kicad_pcb");
        QFile script_file(script);
        if (!script_file.open(QIODevice::WriteOnly) || script_file.write(load_and_save) < 0) {
            ADD_FAILURE() << "cannot write " << script.toStdString();
            return std::nullopt;
        }
        script_file.close();
        const PythonRun kicad = run_python(python_, {script, written_path(), saved_path});
        const QStringList figures = kicad.output.trimmed().split(' ');
        if (!kicad.ok || figures.size() != 2) {
            ADD_FAILURE() << kicad.output.toStdString();
            return std::nullopt;
        }
        QFile saved(saved_path);
        if (!saved.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "KiCad saved no board";
            return std::nullopt;
        }
        Judged judged{figures[0].toInt(), figures[1].toLongLong(), read_kicad_board(saved)};
        EXPECT_TRUE(judged.saved.ok())
            << judged.saved.problem.toStdString() << " on line " << judged.saved.line;
        return judged;
    }

private:
    QString python_;
    QTemporaryDir dir_;
};

struct KicadCase {
    const char* name;
    KicadStackup stackup;
};

void PrintTo(const KicadCase& c, std::ostream* os) {
    *os << c.name;
}

class KicadTakesTheBoard : public WithPcbnew<KicadCase> {};

TEST_P(KicadTakesTheBoard, WithItsLayerCountAndThicknessAndSavesTheSameStackup) {
    const KicadBoardWritten written = write_kicad_board(GetParam().stackup);
    ASSERT_TRUE(written.ok()) << written.problem.toStdString();
    QFile board(written_path());
    ASSERT_TRUE(board.open(QIODevice::WriteOnly));
    board.write(written.bytes);
    board.close();
    const KicadBoardRead ours = read_kicad_board(written.bytes);
    ASSERT_TRUE(ours.ok()) << ours.problem.toStdString();

    const std::optional<Judged> kicad = judge();
    ASSERT_TRUE(kicad);
    EXPECT_EQ(kicad->copper, copper_count(GetParam().stackup));
    // KiCad's board thickness is its whole stack-up, masks included.
    std::int64_t total = 0;
    for (const KicadLayer& layer : GetParam().stackup.layers) {
        total += *layer_thickness_nm(layer);
    }
    for (const std::optional<KicadSlab>& mask :
         {GetParam().stackup.top_mask, GetParam().stackup.bottom_mask}) {
        total += mask ? mask->thickness_nm.value_or(0) : 0;
    }
    EXPECT_EQ(kicad->thickness_nm, total);
    ASSERT_TRUE(kicad->saved.ok());
    EXPECT_EQ(figures_as_numbers(kicad->saved.stackup), figures_as_numbers(ours.stackup));
}

// Each layer as Varnock holds it: its kind and its thickness, sublayers summed.
std::vector<std::pair<KicadLayerKind, std::int64_t>> layer_figures(const KicadStackup& stackup) {
    std::vector<std::pair<KicadLayerKind, std::int64_t>> out;
    for (const KicadLayer& layer : stackup.layers) {
        out.emplace_back(layer.kind, layer_thickness_nm(layer).value_or(-1));
    }
    return out;
}

class KicadBoardThroughVarnock : public WithPcbnew<int> {};

// A board read into Varnock's rows and written back gives KiCad the same stack-up: the same
// layers and thicknesses, a dielectric's sublayers as their sum, and the same masks.
TEST_P(KicadBoardThroughVarnock, GivesKicadTheSameStackup) {
    const KicadStackup original = sample_stackup(GetParam());
    const KicadBoardRead read = read_kicad_board(board_text(original, KicadStyle::kicad9));
    ASSERT_TRUE(read.ok()) << read.problem.toStdString();
    const KicadOpened opened = stackup_from_kicad(read.stackup);
    ASSERT_TRUE(write_kicad_file(written_path(), opened.stackup, &opened.facts).isEmpty());

    const std::optional<Judged> kicad = judge();
    ASSERT_TRUE(kicad);
    EXPECT_EQ(kicad->copper, GetParam());
    EXPECT_EQ(kicad->thickness_nm, *original.board_thickness_nm);
    ASSERT_TRUE(kicad->saved.ok());
    const KicadStackup& back = kicad->saved.stackup;
    EXPECT_EQ(layer_figures(back), layer_figures(original));
    EXPECT_EQ(figures_as_numbers(back).top_mask, figures_as_numbers(original).top_mask);
    EXPECT_EQ(back.bottom_mask, original.bottom_mask);
}

INSTANTIATE_TEST_SUITE_P(KicadBoard, KicadBoardThroughVarnock, testing::Values(2, 4, 8, 12));

KicadStackup hostile_material() {
    KicadStackup stackup = sample_stackup(4);
    stackup.layers[1].slabs[0].material = "back\\slash \"quoted\" (µ)";
    return stackup;
}

KicadStackup without_masks() {
    KicadStackup stackup = sample_stackup(2);
    stackup.top_mask.reset();
    stackup.bottom_mask.reset();
    return stackup;
}

INSTANTIATE_TEST_SUITE_P(KicadBoard, KicadTakesTheBoard,
                         testing::Values(KicadCase{"TwoLayers", sample_stackup(2)},
                                         KicadCase{"SixLayersWithSublayers", sample_stackup(6)},
                                         KicadCase{"TwelveLayers", sample_stackup(12)},
                                         KicadCase{"HostileMaterial", hostile_material()},
                                         KicadCase{"WithoutMasks", without_masks()}),
                         [](const testing::TestParamInfo<KicadCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace varnock

// Opening a KiCad board: a real board is mostly footprints, tracks and zones after its setup
// section, which the reader never reads. The same eight-layer board is opened bare and padded
// out to 100 MB after its setup, each from a file as Open reads it.
#include "varnock/files/kicad_board.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray eight_layer_board() {
    using varnock::KicadLayerKind;
    varnock::KicadStackup stackup;
    for (int i = 0; i < 8; ++i) {
        stackup.layers.push_back({KicadLayerKind::copper, {}, {{35'000, false, {}, {}, {}}}});
        if (i < 7) {
            stackup.layers.push_back(
                {i % 2 ? KicadLayerKind::core : KicadLayerKind::prepreg,
                 {},
                 {{180'000, false, "FR4", "4.5", "0.02"}, {30'000, true, "1080", "4.1", "0.02"}}});
        }
    }
    stackup.top_mask = stackup.bottom_mask = varnock::KicadSlab{10'000, false, {}, {}, {}};
    return varnock::write_kicad_board(stackup).bytes;
}

void BM_OpenKicadBoard(benchmark::State& state) {
    const qint64 padding = state.range(0) * 1000 * 1000;
    QTemporaryDir dir;
    const QString path = dir.filePath("board.kicad_pcb");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the board");
            return;
        }
        QByteArray opening = eight_layer_board();
        opening.chop(2); // the board's close, which comes after everything else
        file.write(opening);
        const QByteArray footprint =
            "  (footprint \"Capacitor_SMD:C_0402_1005Metric\" (layer \"F.Cu\") (at 120.5 80.25 "
            "90)\n    (pad \"1\" smd roundrect (at -0.48 0) (size 0.56 0.62) (layers \"F.Cu\"))\n"
            "  )\n";
        const QByteArray block = footprint.repeated(1024 * 1024 / footprint.size());
        while (file.size() < padding) {
            file.write(block);
        }
        file.write(")\n");
    }
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the board");
            return;
        }
        const varnock::KicadBoardRead read = varnock::read_kicad_board(file);
        if (!read.ok() || varnock::copper_count(read.stackup) != 8) {
            state.SkipWithError("the board was not read");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / 1e6;
}
BENCHMARK(BM_OpenKicadBoard)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

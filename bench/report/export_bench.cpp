// `varnock --export` to PDF and to PNG against a start-up of the window, each as a whole
// process from outside. The three run in turn within one iteration, so that they see the same
// machine load; the counters are medians.
#include "child_process.h"
#include "median.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_ExportAgainstWindowStartup(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("r.pdf")).toStdString();
    const std::string png = dir.filePath(QStringLiteral("r.png")).toStdString();
    std::vector<double> pdf_ms, png_ms, window_ms;
    for (auto _ : state) {
        const ChildRun window = run_child(VARNOCK_PROBE);
        const ChildRun to_pdf = run_child(VARNOCK, {"--export", pdf, SIX_LAYERS});
        const ChildRun to_png = run_child(VARNOCK, {"--export", png, SIX_LAYERS});
        if (!window.ok || !to_pdf.ok || !to_png.ok) {
            state.SkipWithError("a run did not start or did not end cleanly");
            return;
        }
        state.SetIterationTime(to_pdf.seconds);
        window_ms.push_back(window.seconds * 1e3);
        pdf_ms.push_back(to_pdf.seconds * 1e3);
        png_ms.push_back(to_png.seconds * 1e3);
    }
    state.counters["pdf_ms"] = median(pdf_ms);
    state.counters["png_ms"] = median(png_ms);
    state.counters["window_ms"] = median(window_ms);
    state.counters["pdf_to_window"] = median(pdf_ms) / median(window_ms);
    state.counters["png_to_window"] = median(png_ms) / median(window_ms);
}
BENCHMARK(BM_ExportAgainstWindowStartup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();

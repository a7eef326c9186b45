// `varnock --export` to PDF and to PNG against a start-up of the window, each as a whole
// process from outside. The three run in turn within one iteration, so that they see the same
// machine load; the counters are medians.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Wall time in milliseconds of one run, or a negative value when it did not end cleanly.
double run_ms(const QString& program, const QStringList& arguments) {
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return -1;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_ExportAgainstWindowStartup(benchmark::State& state) {
    QTemporaryDir dir;
    const QString technology = QStringLiteral(SIX_LAYERS);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const QString png = dir.filePath(QStringLiteral("r.png"));
    std::vector<double> pdf_ms, png_ms, window_ms;
    for (auto _ : state) {
        const double window = run_ms(QStringLiteral(VARNOCK_PROBE), {});
        const double to_pdf =
            run_ms(QStringLiteral(VARNOCK), {QStringLiteral("--export"), pdf, technology});
        const double to_png =
            run_ms(QStringLiteral(VARNOCK), {QStringLiteral("--export"), png, technology});
        if (window < 0 || to_pdf < 0 || to_png < 0) {
            state.SkipWithError("a run did not start or did not end cleanly");
            return;
        }
        state.SetIterationTime(to_pdf / 1e3);
        window_ms.push_back(window);
        pdf_ms.push_back(to_pdf);
        png_ms.push_back(to_png);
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

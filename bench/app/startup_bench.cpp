// Start-up to a painted window, as the wall time, processor time and peak memory of the whole
// process, next to the smallest Qt program that shows a window whose menu bar draws its text. The
// two run in turn within the same iteration, so that both see the same machine load; the counters
// are medians. Processor time is the steadier of the two times on a busy machine.
#include "child_process.h"
#include "median.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_StartupAgainstMenuWindow(benchmark::State& state) {
    std::vector<double> ours_ms, menu_ms, ours_cpu_ms, menu_cpu_ms, ours_kib, menu_kib;
    for (auto _ : state) {
        const ChildRun menu = run_child(MENU_PROBE);
        const ChildRun ours = run_child(VARNOCK_PROBE);
        if (!menu.ok || !ours.ok) {
            state.SkipWithError("a probe did not start or did not end cleanly");
            return;
        }
        state.SetIterationTime(ours.seconds);
        ours_ms.push_back(ours.seconds * 1e3);
        menu_ms.push_back(menu.seconds * 1e3);
        ours_cpu_ms.push_back(ours.cpu_seconds * 1e3);
        menu_cpu_ms.push_back(menu.cpu_seconds * 1e3);
        ours_kib.push_back(static_cast<double>(ours.peak_kib));
        menu_kib.push_back(static_cast<double>(menu.peak_kib));
    }
    state.counters["varnock_ms"] = median(ours_ms);
    state.counters["menu_ms"] = median(menu_ms);
    state.counters["time_ratio"] = median(ours_ms) / median(menu_ms);
    state.counters["varnock_cpu_ms"] = median(ours_cpu_ms);
    state.counters["menu_cpu_ms"] = median(menu_cpu_ms);
    state.counters["cpu_ratio"] = median(ours_cpu_ms) / median(menu_cpu_ms);
    state.counters["varnock_peak_KiB"] = median(ours_kib);
    state.counters["menu_peak_KiB"] = median(menu_kib);
    state.counters["memory_ratio"] = median(ours_kib) / median(menu_kib);
}
BENCHMARK(BM_StartupAgainstMenuWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace

BENCHMARK_MAIN();

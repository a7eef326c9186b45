// Start-up to a shown window, as the wall time and peak memory of the whole process, next to
// the smallest Qt program that shows one empty window. The two run in turn within the same
// iteration, so that both see the same machine load; the counters are medians.
#include "child_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupAgainstEmptyWindow(benchmark::State& state) {
    std::vector<double> ours_ms, empty_ms, ours_kib, empty_kib;
    for (auto _ : state) {
        const ChildRun empty = run_child(EMPTY_PROBE);
        const ChildRun ours = run_child(VARNOCK_PROBE);
        if (!empty.ok || !ours.ok) {
            state.SkipWithError("a probe did not start or did not end cleanly");
            return;
        }
        state.SetIterationTime(ours.seconds);
        ours_ms.push_back(ours.seconds * 1e3);
        empty_ms.push_back(empty.seconds * 1e3);
        ours_kib.push_back(static_cast<double>(ours.peak_kib));
        empty_kib.push_back(static_cast<double>(empty.peak_kib));
    }
    state.counters["varnock_ms"] = median(ours_ms);
    state.counters["empty_ms"] = median(empty_ms);
    state.counters["time_ratio"] = median(ours_ms) / median(empty_ms);
    state.counters["varnock_peak_KiB"] = median(ours_kib);
    state.counters["empty_peak_KiB"] = median(empty_kib);
    state.counters["memory_ratio"] = median(ours_kib) / median(empty_kib);
}
BENCHMARK(BM_StartupAgainstEmptyWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace

BENCHMARK_MAIN();

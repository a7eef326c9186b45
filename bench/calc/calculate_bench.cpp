#include "varnock/calc/evaluate.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace varnock;

// One evaluation of a settled stack: args are the layer count and the mode.
void BM_Evaluate(benchmark::State& state) {
    Stackup stackup = default_stackup();
    stackup.layers = std::to_string(state.range(0));
    if (state.range(1) == 0) {
        stackup.mode = mode_text(CopperMode::thickness);
    }
    evaluate(stackup).write_into(stackup);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(stackup));
    }
}
BENCHMARK(BM_Evaluate)
    ->ArgNames({"layers", "weight_mode"})
    ->Args({2, 1})
    ->Args({12, 1})
    ->Args({2, 0})
    ->Args({12, 0});

// A keystroke in the top plating: the evaluation that follows has new texts to write.
void BM_PlatingKeystroke(benchmark::State& state) {
    Stackup stackup = default_stackup();
    stackup.layers = "12";
    const std::string platings[2] = {"0.0007", "0.0008"};
    int i = 0;
    for (auto _ : state) {
        stackup.plating = platings[i ^= 1];
        evaluate(stackup).write_into(stackup);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlatingKeystroke);

} // namespace

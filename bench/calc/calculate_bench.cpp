#include "varnock/calc/memory_form.h"
#include "varnock/calc/routines.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace varnock;

// One pass of calculate over a settled stack: args are the layer count and the mode.
void BM_Calculate(benchmark::State& state) {
    MemoryForm form;
    start_up(form);
    form.set_text({Field::cmb_layers}, std::to_string(state.range(0)));
    if (state.range(1) == 0) {
        toggle_cuoz(form);
    }
    update_row_states(form);
    for (auto _ : state) {
        calculate(form);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Calculate)
    ->ArgNames({"layers", "weight_mode"})
    ->Args({2, 1})
    ->Args({12, 1})
    ->Args({2, 0})
    ->Args({12, 0});

// A keystroke in the top plating: the pass that follows has new texts to write.
void BM_PlatingKeystroke(benchmark::State& state) {
    MemoryForm form;
    start_up(form);
    form.set_text({Field::cmb_layers}, "12");
    update_row_states(form);
    const std::string platings[2] = {"0.0007", "0.0008"};
    int i = 0;
    for (auto _ : state) {
        form.set_text({Field::box_thick, top_plating}, platings[i ^= 1]);
        calculate(form);
    }
}
BENCHMARK(BM_PlatingKeystroke);

} // namespace

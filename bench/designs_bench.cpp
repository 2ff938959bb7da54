#include <benchmark/benchmark.h>

#include "design.h"

namespace {

template <corvalen::DesignResults (*Design)(const corvalen::DesignParams&)>
void BM_Design(benchmark::State& state) {
    corvalen::DesignParams params{5, 12, 100, 0.7, 0.2, 500, 500, 10};
    if (Design == corvalen::DesignInverter) params.Vout = -12;
    if (Design == corvalen::DesignStepDown) params = {10, 5, 100, 0.7, 0.2, 500, 500, 10};
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(params);
        benchmark::DoNotOptimize(Design(params));
    }
}
BENCHMARK(BM_Design<corvalen::DesignStepDown>)->Name("BM_DesignStepDown");
BENCHMARK(BM_Design<corvalen::DesignStepUp>)->Name("BM_DesignStepUp");
BENCHMARK(BM_Design<corvalen::DesignInverter>)->Name("BM_DesignInverter");

}  // namespace

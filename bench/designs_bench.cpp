// SPDX-License-Identifier: MIT
// Benchmarks of the three designs in both extended types.
#include <benchmark/benchmark.h>

#include "bench/examples.h"
#include "core/converter/design.h"
#include "core/converter/designs.h"

namespace {

using corvalen::Topology;

template <Topology kTopology, corvalen::DesignResults (*kDesign)(const corvalen::DesignParams&)>
void BM_Design(benchmark::State& state) {
    corvalen::DesignParams params = corvalen::bench::Example(kTopology);
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(params);
        benchmark::DoNotOptimize(kDesign(params));
    }
}
BENCHMARK(BM_Design<Topology::StepDown, corvalen::DesignStepDown>)->Name("BM_DesignStepDown");
BENCHMARK(BM_Design<Topology::StepUp, corvalen::DesignStepUp>)->Name("BM_DesignStepUp");
BENCHMARK(BM_Design<Topology::Inverter, corvalen::DesignInverter>)->Name("BM_DesignInverter");

}  // namespace

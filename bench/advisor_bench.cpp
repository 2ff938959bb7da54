#include <benchmark/benchmark.h>

#include "advice.h"
#include "design.h"
#include "examples.h"
#include "preferred_values.h"

namespace {

using corvalen::DesignParams;
using corvalen::Topology;
using corvalen::bench::Example;

// Goal: under 2 us per design, standard parts included.
void BM_AdviseWithPreferredValues(benchmark::State& state) {
    const auto topology = static_cast<Topology>(state.range(0));
    const DesignParams params = Example(topology);
    const corvalen::DesignResults results = corvalen::DesignFor(topology, params);
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(corvalen::ChoosePreferredParts(params, results));
        benchmark::DoNotOptimize(corvalen::Advise(topology, params, results, std::nullopt));
    }
}
BENCHMARK(BM_AdviseWithPreferredValues)->DenseRange(0, 2)->ArgName("topology");

void BM_PreferredValues(benchmark::State& state) {
    const DesignParams params = Example(Topology::StepUp);
    const corvalen::DesignResults results = corvalen::DesignFor(Topology::StepUp, params);
    while (state.KeepRunning())
        benchmark::DoNotOptimize(corvalen::ChoosePreferredParts(params, results));
}
BENCHMARK(BM_PreferredValues);

void BM_Advise(benchmark::State& state) {
    const DesignParams params = Example(Topology::StepUp);
    const corvalen::DesignResults results = corvalen::DesignFor(Topology::StepUp, params);
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(corvalen::Advise(Topology::StepUp, params, results, 12.0));
    }
}
BENCHMARK(BM_Advise);

}  // namespace

// SPDX-License-Identifier: MIT
// Benchmarks of the advisor and the review of a design.
#include <benchmark/benchmark.h>

#include "bench/examples.h"
#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/parts/preferred_values.h"
#include "core/review/advice.h"
#include "core/review/parts_review.h"

namespace {

using corvalen::DesignParams;
using corvalen::Topology;
using corvalen::bench::Example;

// Goal: under 5 us per design with its advice, standard parts and the analysis as built at both
// ends of the input range.
void BM_DesignWithReview(benchmark::State& state) {
    const auto topology = static_cast<Topology>(state.range(0));
    const DesignParams params = Example(topology);
    const double vinMax = params.Vin * 2;
    while (state.KeepRunning()) {
        const corvalen::DesignResults results = corvalen::DesignFor(topology, params);
        benchmark::DoNotOptimize(corvalen::ReviewParts(topology, params, results, vinMax));
    }
}
BENCHMARK(BM_DesignWithReview)->DenseRange(0, 2)->ArgName("topology");

void BM_PreferredValues(benchmark::State& state) {
    const DesignParams params = Example(Topology::StepUp);
    const corvalen::DesignResults results = corvalen::DesignFor(Topology::StepUp, params);
    while (state.KeepRunning())
        benchmark::DoNotOptimize(corvalen::ChoosePreferredParts(Topology::StepUp, params, results));
}
BENCHMARK(BM_PreferredValues);

void BM_Advise(benchmark::State& state) {
    const DesignParams params = Example(Topology::StepUp);
    const corvalen::DesignResults results = corvalen::DesignFor(Topology::StepUp, params);
    const corvalen::AsBuilt built =
        corvalen::ReviewParts(Topology::StepUp, params, results, 10.0).asBuilt;
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(corvalen::Advise(Topology::StepUp, params, built));
    }
}
BENCHMARK(BM_Advise);

}  // namespace

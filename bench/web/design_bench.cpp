// SPDX-License-Identifier: MIT
// A design with its advice, standard parts and the analysis as built at both ends of the input
// range, in WebAssembly under Node: the web edition's goal is at most 10 us a design. Google
// Benchmark is not built for Emscripten, so this times a fixed number of designs with the steady
// clock and prints the median of several rounds.
// Usage: cmake --build --preset web --target corvalen_web_design_bench, then
//        node --no-experimental-fetch build/web/web/corvalen_web_design_bench.js
// It times the design alone as well, to show where the time goes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/examples.h"
#include "core/converter/designs.h"
#include "core/fields/field_texts.h"
#include "core/review/parts_review.h"

namespace corvalen {
namespace {

constexpr int kDesignsPerRound = 20000;
constexpr int kRounds = 15;
// Rounds run before the timed ones: V8 runs WebAssembly first as its quick baseline compile
// produced it and swaps in the optimised code some time later, as it does for a page in use.
constexpr int kWarmUpRounds = 5;

// Microseconds per design in each round, sorted, for `work(sink)` done once a design.
template <class Work>
std::vector<double> TimeRounds(const Work& work) {
    std::vector<double> rounds;
    double sink = 0;
    for (int round = 0; round < kWarmUpRounds; ++round) {
        for (int i = 0; i < kDesignsPerRound; ++i) work(sink);
    }
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kDesignsPerRound; ++i) work(sink);
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        rounds.push_back(elapsed.count() / kDesignsPerRound);
    }
    // Keeps the work from being optimised away.
    if (sink == 0) std::puts("");
    std::sort(rounds.begin(), rounds.end());
    return rounds;
}

void Print(Topology topology, const char* what, const std::vector<double>& rounds) {
    const std::string_view name = TopologyName(topology);
    std::printf(
        "%-10.*s %-34s median %8.2f us, fastest %8.2f us (%d rounds of %d, after %d untimed)\n",
        static_cast<int>(name.size()), name.data(), what, rounds[rounds.size() / 2], rounds.front(),
        kRounds, kDesignsPerRound, kWarmUpRounds);
}

}  // namespace
}  // namespace corvalen

int main() {
    using corvalen::DesignResults;
    for (const corvalen::Topology topology : corvalen::kTopologies) {
        const corvalen::DesignParams params = corvalen::bench::Example(topology);
        const double vinMax = params.Vin * 2;
        corvalen::Print(
            topology, "design + advice + as built", corvalen::TimeRounds([&](double& sink) {
                const DesignResults results = corvalen::DesignFor(topology, params);
                const corvalen::PartsReview review =
                    corvalen::ReviewParts(topology, params, results, vinMax);
                sink += review.asBuilt.atVinMax.Freq + static_cast<double>(review.advice.size());
            }));
        corvalen::Print(topology, "design alone", corvalen::TimeRounds([&](double& sink) {
                            sink += corvalen::DesignFor(topology, params).Freq;
                        }));
    }
    return 0;
}

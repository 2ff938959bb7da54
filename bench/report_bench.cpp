// SPDX-License-Identifier: MIT
// The request of one of the window's example designs, over an input range up to 9 V.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/examples.h"
#include "core/text/chars_text.h"
#include "service/design_run.h"
#include "service/pages.h"

namespace {

// The request of one of the window's example designs, over an input range up to 9 V.
corvalen::DesignRequest ExampleRequest(corvalen::Topology topology) {
    const corvalen::DesignParams p = corvalen::bench::Example(topology);
    corvalen::DesignRequest request = corvalen::StartupRequest(topology);
    const double values[] = {p.Vin, p.Vout, p.Vrip, p.VF, p.Vsat, p.CT, p.Io, p.R1};
    for (const corvalen::ParamField field : corvalen::kParamFields) {
        const auto i = static_cast<std::size_t>(field);
        request.texts[i] = corvalen::ShortestText(values[i]);
    }
    request.vinMax = topology == corvalen::Topology::StepDown ? "16" : "9";
    return request;
}

// Goal: the report of one design in under 1 ms: the design, its review, losses and input
// capacitor, the waveforms, six plots and the page.
void BM_HtmlReport(benchmark::State& state) {
    const auto topology = static_cast<corvalen::Topology>(state.range(0));
    const corvalen::DesignRequest request = ExampleRequest(topology);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
        const corvalen::DesignRun run = corvalen::RunDesign(request);
        benchmark::DoNotOptimize(corvalen::HtmlPage(topology, run));
    }
}
BENCHMARK(BM_HtmlReport)->DenseRange(0, 2)->ArgName("topology")->Unit(benchmark::kMicrosecond);

// The waveform plot alone, as --svg writes it.
void BM_WaveformSvg(benchmark::State& state) {
    const auto topology = corvalen::Topology::StepUp;
    const corvalen::DesignRun run = corvalen::RunDesign(ExampleRequest(topology));
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    for (auto _ : state) benchmark::DoNotOptimize(corvalen::WaveformPage(topology, run));
    state.SetLabel("step-up");
}
BENCHMARK(BM_WaveformSvg)->Unit(benchmark::kMicrosecond);

}  // namespace

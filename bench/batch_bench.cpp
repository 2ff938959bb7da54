// SPDX-License-Identifier: MIT
// Rows of all three circuits over their whole ranges, as a sweep would write them.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "cli/batch.h"

namespace {

// Rows of all three circuits over their whole ranges, as a sweep would write them.
std::string SweepCsv(int rows) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(0, 1);
    std::ostringstream csv;
    csv << "topology,vin,vout,vrip,vf,vsat,ct,iout,r1\n";
    for (int i = 0; i < rows; ++i) {
        const double vin = 3 + 32 * unit(random);
        switch (i % 3) {
            case 0:
                csv << "step-down," << vin << "," << 3 + (vin - 4) * unit(random);
                break;
            case 1:
                csv << "step-up," << vin << "," << vin + (35 - vin) * unit(random);
                break;
            default:
                csv << "inverter," << vin << "," << -3 - 32 * unit(random);
        }
        csv << ",100,0.7,0.2," << 100 + 9900 * unit(random) << "," << 50 + 2950 * unit(random)
            << ",10\n";
    }
    return csv.str();
}

// Standard output as a sink: counts what is written, keeps nothing.
class CountingBuffer : public std::streambuf {
  public:
    [[nodiscard]] std::size_t Count() const { return count_; }

  protected:
    std::streamsize xsputn(const char* /*text*/, std::streamsize size) override {
        count_ += static_cast<std::size_t>(size);
        return size;
    }
    int_type overflow(int_type c) override {
        ++count_;
        return traits_type::not_eof(c);
    }

  private:
    std::size_t count_ = 0;
};

// Goal: 10^5 rows per second or better, from parsing the CSV to the written output, with the
// losses and the input capacitor in every row; the waveforms, when asked for, as well. The rows
// are designed on every core, so the time that counts is the wall-clock time.
void BM_Batch(benchmark::State& state) {
    const auto format =
        state.range(0) == 0 ? corvalen::BatchFormat::Json : corvalen::BatchFormat::Csv;
    const auto waveforms =
        state.range(1) == 0 ? corvalen::BatchWaveforms::Leave : corvalen::BatchWaveforms::Write;
    constexpr int kRows = 10000;
    const std::string input = SweepCsv(kRows);
    while (state.KeepRunning()) {
        std::istringstream in(input);
        CountingBuffer written;
        std::ostream out(&written);
        std::ostringstream err;
        benchmark::DoNotOptimize(
            corvalen::RunBatch(in, out, err, {.format = format, .waveforms = waveforms}));
        benchmark::DoNotOptimize(written.Count());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Batch)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"csv", "waveforms"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

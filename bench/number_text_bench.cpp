// SPDX-License-Identifier: MIT
// The number reader and the formatter against the C library calls they replace.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"

namespace {

// What the parameter fields typically hold.
constexpr std::array<const char*, 12> kFieldTexts{"10", "5",  "0.7", "0.2", "500", "100",
                                                  "10", "12", "-12", "0.1", "1e4", "87.997166"};

// What the result fields typically show.
constexpr std::array kResults{43.42857142857143,
                              12.499999999999998,
                              10.526315789473683,
                              59.99999999999999,
                              287.82894736842104,
                              0.3,
                              30.0,
                              2604.1666666666665,
                              0.0822857142857143,
                              80592.10526315789,
                              -0.23364485981308408,
                              36458.33333333333};

void BM_ParseNumber(benchmark::State& state) {
    while (state.KeepRunning()) {
        for (const char* text : kFieldTexts) {
            benchmark::DoNotOptimize(corvalen::ParseNumber(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFieldTexts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
    while (state.KeepRunning()) {
        for (const char* text : kFieldTexts) {
            benchmark::DoNotOptimize(std::strtod(text, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFieldTexts.size()));
}
BENCHMARK(BM_Strtod);

void BM_FormatFixed(benchmark::State& state) {
    while (state.KeepRunning()) {
        for (const double value : kResults)
            benchmark::DoNotOptimize(corvalen::FixedTextNearest19(value, 2));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kResults.size()));
}
BENCHMARK(BM_FormatFixed);

// Includes building the std::string, as the formatter's caller gets one too.
void BM_Snprintf(benchmark::State& state) {
    char buffer[32];
    while (state.KeepRunning()) {
        for (const double value : kResults) {
            std::snprintf(buffer, sizeof buffer, "%.2f", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kResults.size()));
}
BENCHMARK(BM_Snprintf);

}  // namespace

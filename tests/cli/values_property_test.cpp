// SPDX-License-Identifier: MIT
// Tests of values property.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "cli/run_status.h"
#include "core/converter/designs.h"
#include "core/fields/field_texts.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"
#include "service/design_run.h"
#include "service/report_json.h"
#include "tests/cli/process.h"
#include "tests/support/bits.h"
#include "tests/support/random_params.h"

namespace corvalen {
namespace {

constexpr std::array<const char*, 8> kStoredKeys{"Freq", "Ton", "Toff", "L",
                                                 "CO",   "Rsc", "R2",   "Ipk"};
constexpr std::array<double DesignResults::*, 8> kStoredMembers{
    &DesignResults::Freq, &DesignResults::Ton, &DesignResults::Toff, &DesignResults::L,
    &DesignResults::CO,   &DesignResults::Rsc, &DesignResults::R2,   &DesignResults::Ipk};

using test::Bits;

// Random field texts: mostly in range, in the many forms the window accepts.
class TextMaker {
  public:
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    DesignRequest Request() {
        const auto topology = static_cast<Topology>(Uniform(0, 2.999));
        DesignRequest request = StartupRequest(topology);
        const std::array<double, 8> values = test::RandomValidValues(topology, random_);
        for (std::size_t i = 0; i < values.size(); ++i) request.texts[i] = Text(values[i]);
        return request;
    }

  private:
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    std::string Text(double value) {
        std::ostringstream text;
        switch (static_cast<int>(Uniform(0, 3.999))) {
            case 0:
                text.precision(static_cast<int>(Uniform(1, 18)));
                text << value;
                break;
            case 1:
                text << std::scientific << value;
                break;
            case 2:
                text << " " << std::fixed << value << " V";
                break;
            default:
                text << static_cast<long long>(value);
        }
        return text.str();
    }

    std::mt19937_64 random_;
};

DesignParams ReadAsTheCoreReads(const DesignRequest& request) {
    std::array<double, 8> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = ParseNumber(request.texts[i]);
    return {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};
}

TEST(CliValuesProperty, JsonValuesEqualTheCoresDesignsBitForBit) {
    TextMaker maker(20261215);
    int computed = 0;
    for (int i = 0; i < 3000; ++i) {
        const DesignRequest request = maker.Request();
        const DesignRun run = RunDesign(request);
        if (StatusOf(run.outcome) != RunStatus::Computed) continue;
        ++computed;
        const DesignResults expected = DesignFor(request.topology, ReadAsTheCoreReads(request));
        const auto json = nlohmann::json::parse(JsonReport(request.topology, run));
        for (std::size_t k = 0; k < kStoredKeys.size(); ++k) {
            ASSERT_EQ(Bits(json["values"][kStoredKeys[k]].get<double>()),
                      Bits(expected.*kStoredMembers[k]))
                << kStoredKeys[k] << " for " << request.texts[0] << " " << request.texts[1];
        }
        for (const ResultField field : kResultFields) {
            ASSERT_EQ(
                json["results"][std::string(ResultName(field))],
                FixedTextNearest19(expected.*kStoredMembers[static_cast<std::size_t>(field)], 2));
        }
    }
    // Only step-downs without an off-time may be refused.
    EXPECT_GT(computed, 2900);
}

TEST(CliValuesProperty, TheBatchCommandPrintsTheSameBits) {
    TextMaker maker(7);
    std::string input = "topology,vin,vout,vrip,vf,vsat,ct,iout,r1\n";
    std::vector<DesignRequest> requests;
    for (int i = 0; i < 300; ++i) {
        requests.push_back(maker.Request());
        input += TopologyName(requests.back().topology);
        for (const std::string& text : requests.back().texts) input += "," + text;
        input += "\n";
    }
    const auto outcome = test::RunCli("batch --lenient", input);
    std::istringstream lines(outcome.out);
    std::size_t row = 0;
    for (std::string line; std::getline(lines, line); ++row) {
        ASSERT_LT(row, requests.size());
        const auto json = nlohmann::json::parse(line);
        if (json.contains("error")) continue;
        const DesignResults expected =
            DesignFor(requests[row].topology, ReadAsTheCoreReads(requests[row]));
        for (std::size_t k = 0; k < kStoredKeys.size(); ++k) {
            ASSERT_EQ(Bits(json["values"][kStoredKeys[k]].get<double>()),
                      Bits(expected.*kStoredMembers[k]))
                << "row " << row + 1 << " " << kStoredKeys[k];
        }
    }
    EXPECT_EQ(row, requests.size());
}

}  // namespace
}  // namespace corvalen

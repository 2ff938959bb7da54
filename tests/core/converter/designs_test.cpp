// SPDX-License-Identifier: MIT
// Tests of core/converter/designs.h.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/converter/formulas.h"
#include "core/numeric/bit_cast.h"
#include "core/numeric/faults.h"
#include "core/text/fixed_text_nearest19.h"
#include "tests/support/bits.h"
#ifdef CORVALEN_HAS_HARDWARE_EXTENDED
#include "tests/support/x87_encoding.h"
#endif

namespace corvalen {
namespace {

using Design = std::function<DesignResults(const DesignParams&)>;

// Freq, Ton, Toff, L, CO, Rsc, R2 as shown.
using ShownTexts = std::array<std::string, 7>;

std::array<std::string, 7> Shown(const DesignResults& r) {
    return {FixedTextNearest19(r.Freq, 2), FixedTextNearest19(r.Ton, 2),
            FixedTextNearest19(r.Toff, 2), FixedTextNearest19(r.L, 2),
            FixedTextNearest19(r.CO, 2),   FixedTextNearest19(r.Rsc, 2),
            FixedTextNearest19(r.R2, 2)};
}

using test::Bits;

// Vin, Vout, Vrip, VF, Vsat, CT, Io, R1
constexpr DesignParams kDefaults{10, 5, 100, 0.7, 0.2, 500, 500, 10};
constexpr DesignParams kStepUp512{5, 12, 100, 0.7, 0.2, 500, 500, 10};
constexpr DesignParams kInverter512{5, -12, 100, 0.7, 0.2, 500, 500, 10};

struct StoredCase {
    const char* name;
    Design design;
    DesignParams params;
    DesignResults stored;
    ShownTexts shown;
};

class StoredResults : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredResults, EveryQuantityIsTheExtendedResultRoundedOnce) {
    const StoredCase& c = GetParam();
    const DesignResults r = c.design(c.params);
    EXPECT_EQ(Bits(r.Freq), Bits(c.stored.Freq)) << r.Freq;
    EXPECT_EQ(Bits(r.Ton), Bits(c.stored.Ton)) << r.Ton;
    EXPECT_EQ(Bits(r.Toff), Bits(c.stored.Toff)) << r.Toff;
    EXPECT_EQ(Bits(r.L), Bits(c.stored.L)) << r.L;
    EXPECT_EQ(Bits(r.CO), Bits(c.stored.CO)) << r.CO;
    EXPECT_EQ(Bits(r.Rsc), Bits(c.stored.Rsc)) << r.Rsc;
    EXPECT_EQ(Bits(r.R2), Bits(c.stored.R2)) << r.R2;
    EXPECT_EQ(Bits(r.Ipk), Bits(c.stored.Ipk)) << r.Ipk;
    EXPECT_EQ(Shown(r), c.shown);
}

// Freq, Ton, Toff, L, CO, Rsc, R2, Ipk
INSTANTIATE_TEST_SUITE_P(
    Designs, StoredResults,
    testing::Values(StoredCase{"StepDownDefaults",
                               DesignStepDown,
                               kDefaults,
                               {0x1.5b6db6db6db6ep+5, 0x1.8ffffffffffffp+3, 0x1.50d79435e50d7p+3,
                                0x1.dffffffffffffp+5, 0x1.1fd435e50d794p+8, 0x1.3333333333333p-2,
                                0x1.ep+4, 0x1.f4p+9},
                               {"43.43", "12.50", "10.53", "60.00", "287.83", "0.30", "30.00"}},
                    StoredCase{"StepUp5To12",
                               DesignStepUp,
                               kStepUp512,
                               {0x1.8a3d70a3d70a5p+5, 0x1.8ffffffffffffp+3, 0x1.f2b3884fcace1p+2,
                                0x1.70a3d70a3d70ap+4, 0x1.193ffffffffffp+9, 0x1.d7dbf487fcb93p-4,
                                0x1.58p+6, 0x1.4585555555555p+11},
                               {"49.28", "12.50", "7.79", "23.04", "562.50", "0.12", "86.00"}},
                    StoredCase{"Inverter5ToMinus12",
                               DesignInverter,
                               kInverter512,
                               {0x1.d075075075076p+5, 0x1.8ffffffffffffp+3, 0x1.2e5cb972e5cb9p+2,
                                0x1.075075075075p+4, 0x1.193ffffffffffp+9, 0x1.510ad33c8ff2p-4,
                                0x1.58p+6, 0x1.c7baaaaaaaaaap+11},
                               {"58.06", "12.50", "4.72", "16.46", "562.50", "0.08", "86.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShownCase {
    const char* name;
    Design design;
    DesignParams params;
    ShownTexts shown;
};

class ShownResults : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownResults, ShowTheExpectedTexts) {
    EXPECT_EQ(Shown(GetParam().design(GetParam().params)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ShownResults,
    testing::Values(
        // The design itself keeps the negative off-time; the calculate command refuses it.
        ShownCase{"StepDownVoutEqualsVin",
                  DesignStepDown,
                  {10, 10, 100, 0.7, 0.2, 500, 500, 10},
                  {"81.52", "12.50", "-0.23", "-2.50", "153.33", "0.30", "70.00"}},
        ShownCase{"StepDownNoOffTime",
                  DesignStepDown,
                  {10, 9.75, 100, 0.7, 0.25, 500, 500, 10},
                  {"80.00", "12.50", "0.00", "0.00", "156.25", "0.30", "68.00"}},
        ShownCase{"StepDownLowestCorner",
                  DesignStepDown,
                  {3, 3, 10, 0, 1, 100, 3000, 0.1},
                  {"600.00", "2.50", "-0.83", "-0.42", "1250.00", "0.05", "0.14"}},
        ShownCase{"StepDownWidestRatio",
                  DesignStepDown,
                  {35, 3, 10, 0, 0, 10000, 50, 1000},
                  {"0.34", "250.00", "2666.67", "80000.00", "36458.33", "3.00", "1400.00"}},
        ShownCase{"StepUpVoutEqualsVin",
                  DesignStepUp,
                  {5, 5, 100, 0.7, 0.2, 500, 500, 10},
                  {"10.18", "12.50", "85.71", "52.36", "562.50", "0.26", "30.00"}},
        // A VF that vanishes in double arithmetic still changes the extended sum Vout + VF.
        ShownCase{"StepUpTinyForwardVoltage",
                  DesignStepUp,
                  {5, 5, 100, 1e-17, 0.2, 500, 500, 10},
                  {"0.00", "12.50", "6015242632731374592.00", "60.00", "562.50", "0.30", "30.00"}},
        ShownCase{"InverterHighestCurrent",
                  DesignInverter,
                  {3, -35, 10, 1, 1, 100, 3000, 0.1},
                  {"378.95", "2.50", "0.14", "0.04", "6750.00", "0.00", "2.70"}},
        ShownCase{"InverterLowestCurrent",
                  DesignInverter,
                  {35, -3, 500, 0, 0, 10000, 50, 1000},
                  {"0.32", "250.00", "2916.67", "80592.11", "225.00", "2.76", "1400.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignPeakCurrent, FollowsTheDutyRatioOnlyWhereTheCircuitStoresIt) {
    EXPECT_EQ(DesignStepDown(kDefaults).Ipk, 1000.0);
    EXPECT_EQ(DesignStepUp({5, 5, 100, 1e-17, 0.2, 500, 500, 10}).Ipk, 1000.0);
    EXPECT_EQ(DesignInverter({3, -35, 10, 1, 1, 100, 3000, 0.1}).Ipk, 114000.0);
    EXPECT_EQ(FixedTextNearest19(DesignInverter({35, -3, 500, 0, 0, 10000, 50, 1000}).Ipk, 2),
              "108.57");
}

TEST(DesignStepUpFaults, ZeroOffTimeDenominatorDividesByZero) {
    // VF 1e-19 is below half a unit in the last place of 5 in the extended format.
    for (const double vf : {0.0, 1e-19}) {
        EXPECT_THROW(DesignStepUp({5, 5, 100, vf, 0.2, 500, 500, 10}), EZeroDivide) << vf;
    }
}

// A NaN parameter reaches the formulas only through the library, never through the window, but
// the stored results must still be the same bits in every build: whichever NaN operand the
// arithmetic propagates, its sign and payload are dropped.
TEST(DesignNotANumber, EveryNaNResultIsStoredAsTheCanonicalNaN) {
    const double nans[] = {BitCast<double>(std::uint64_t{0x7FF8000000000000}),
                           BitCast<double>(std::uint64_t{0xFFF8000000000000}),
                           BitCast<double>(std::uint64_t{0xFFFC00000000ABCD})};
    std::vector<Design> designs{DesignStepDown,
                                DesignStepUp,
                                DesignInverter,
                                formulas::StepDown<SoftwareExtended>,
                                formulas::StepUp<SoftwareExtended>,
                                formulas::Inverter<SoftwareExtended>};
    int nanResults = 0;
    for (std::size_t d = 0; d < designs.size(); ++d) {
        for (auto field :
             {&DesignParams::Vin, &DesignParams::Vout, &DesignParams::Vrip, &DesignParams::VF,
              &DesignParams::Vsat, &DesignParams::CT, &DesignParams::Io, &DesignParams::R1}) {
            for (const double nan : nans) {
                DesignParams p = kStepUp512;
                p.*field = nan;
                const DesignResults r = designs[d](p);
                for (const double result : {r.Freq, r.Ton, r.Toff, r.L, r.CO, r.Rsc, r.R2, r.Ipk}) {
                    if (!std::isnan(result)) continue;
                    ++nanResults;
                    EXPECT_EQ(Bits(result), 0x7FF8000000000000U)
                        << "design " << d << " NaN " << std::hex << Bits(nan);
                }
            }
        }
    }
    EXPECT_GT(nanResults, 0);
}

#ifdef CORVALEN_HAS_HARDWARE_EXTENDED
TEST(DesignConstants, AreTheNearestExtendedValues) {
    using C = formulas::Constants<long double>;
    EXPECT_EQ(C::Micro(), 1e-6L);
    EXPECT_EQ(C::TonScale(), 24999.9999999999979554132778503117151558399200439453125L);
    EXPECT_EQ(C::FeedbackGain(), 0.8L);
    using S = formulas::Constants<SoftwareExtended>;
    EXPECT_EQ(test::HardwareOf(S::TonScale()), C::TonScale());
}
#endif

}  // namespace
}  // namespace corvalen

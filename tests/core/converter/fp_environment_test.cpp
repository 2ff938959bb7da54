// SPDX-License-Identifier: MIT
// Tests of core/numeric/fp_environment.h.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/converter/formulas.h"
#include "core/numeric/fp_environment.h"
#include "core/text/parse_number.h"
#include "tests/support/bits.h"
#include "tests/support/random_params.h"

namespace corvalen {
namespace {

#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
#define CORVALEN_TEST_X87 1

void LoadControlWord(unsigned short controlWord) {
    __asm__ volatile("fldcw %0" : : "m"(controlWord));
}

unsigned short StoredControlWord() {
    unsigned short controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    return controlWord;
}

// Keeps the optimiser from folding the sums below at compile time.
volatile long double one = 1.0L;
volatile long double tiny = 0x1p-60L;
#endif

class FloatingPointEnvironment : public testing::Test {
  protected:
    void TearDown() override { RestoreFloatingPointEnvironment(); }
};

TEST_F(FloatingPointEnvironment, RestoresNearestRoundingAndExtendedPrecision) {
    std::fesetround(FE_UPWARD);
#ifdef CORVALEN_TEST_X87
    // Precision control at 53 bits, as some run-time libraries leave it.
    LoadControlWord(0x127F);
#endif
    RestoreFloatingPointEnvironment();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#ifdef CORVALEN_TEST_X87
    // 1 + 2^-60 is exact with a 64-bit significand and would round back to 1 with 53 bits.
    EXPECT_NE(one + tiny, one);
    EXPECT_EQ(StoredControlWord() & 0x0F3F, 0x033F);  // all masked, 64-bit precision, to nearest
#endif
}

std::vector<DesignParams> InRangeParams() {
    std::mt19937_64 random(7);
    std::vector<DesignParams> params;
    for (int i = 0; i < 300; ++i) {
        const auto v = test::RandomValidValues(static_cast<Topology>(i % 3), random);
        params.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return params;
}

using test::Bits;

// What a library loaded after start-up may do to the floating-point unit.
struct Disturbance {
    const char* name;
    void (*apply)();
};

void PrintTo(const Disturbance& disturbance, std::ostream* out) { *out << disturbance.name; }

class DisturbedEnvironment : public testing::TestWithParam<Disturbance> {
  protected:
    void TearDown() override { RestoreFloatingPointEnvironment(); }
};

using DesignFunction = DesignResults (*)(const DesignParams&);
struct DesignPair {
    DesignFunction withEnvironment;
    DesignFunction formulasOnly;
};
const DesignPair kDesigns[] = {
    {DesignStepDown, formulas::StepDown<Extended>},
    {DesignStepUp, formulas::StepUp<Extended>},
    {DesignInverter, formulas::Inverter<Extended>},
};

TEST_P(DisturbedEnvironment, EveryDesignStoresTheSameResultsAsInAFreshProgram) {
    int changedWithoutTheEnvironment = 0;
    for (const DesignParams& p : InRangeParams()) {
        for (const auto& [design, formulasOnly] : kDesigns) {
            RestoreFloatingPointEnvironment();
            const DesignResults fresh = design(p);
            GetParam().apply();
            if (Bits(formulasOnly(p)) != Bits(fresh)) ++changedWithoutTheEnvironment;
            GetParam().apply();
            ASSERT_TRUE(Bits(design(p)) == Bits(fresh)) << "Vin " << p.Vin << " Vout " << p.Vout;
            ASSERT_EQ(std::fegetround(), FE_TONEAREST);
        }
    }
#ifdef CORVALEN_TEST_X87
    // Shows that the disturbance reaches the hardware type's formulas at all, so that the check
    // above can fail.
    if constexpr (std::is_same_v<Extended, long double>) {
        EXPECT_GT(changedWithoutTheEnvironment, 0);
    }
#endif
}

TEST_P(DisturbedEnvironment, TheNumberReaderReadsAsInAFreshProgram) {
    const std::vector<std::string> texts = {"0.1",
                                            "3.3",
                                            "1234567890123456789e-30",
                                            "2.7e300",
                                            "9.87654321e-300",
                                            "0.000123456789012345678"};
    for (const std::string& text : texts) {
        RestoreFloatingPointEnvironment();
        const double fresh = ParseNumber(text);
        GetParam().apply();
        EXPECT_EQ(Bits(ParseNumber(text)), Bits(fresh)) << text;
    }
}

constexpr Disturbance kDisturbances[] = {
#ifdef CORVALEN_TEST_X87
    {"DoublePrecision", [] { LoadControlWord(0x127F); }},
    {"SinglePrecision", [] { LoadControlWord(0x107F); }},
#endif
    {"UpwardRounding", [] { std::fesetround(FE_UPWARD); }},
    {"RoundingTowardZero", [] { std::fesetround(FE_TOWARDZERO); }},
};

INSTANTIATE_TEST_SUITE_P(LaterLibraries, DisturbedEnvironment, testing::ValuesIn(kDisturbances),
                         [](const testing::TestParamInfo<Disturbance>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace corvalen

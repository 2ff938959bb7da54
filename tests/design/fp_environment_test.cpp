#include <gtest/gtest.h>

#include <cfenv>

#include "fp_environment.h"

namespace corvalen {
namespace {

// Keeps the optimiser from folding the sums below at compile time.
volatile long double one = 1.0L;
volatile long double tiny = 0x1p-60L;

TEST(FloatingPointEnvironment, RestoresNearestRoundingAndExtendedPrecision) {
    std::fesetround(FE_UPWARD);
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    // Precision control at 53 bits, as some run-time libraries leave it.
    const unsigned short doublePrecision = 0x127F;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
#endif
    RestoreFloatingPointEnvironment();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    // 1 + 2^-60 is exact with a 64-bit significand and would round back to 1 with 53 bits.
    EXPECT_NE(one + tiny, one);
    unsigned short controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    EXPECT_EQ(controlWord & 0x0F3F, 0x033F);  // all masked, 64-bit precision, to nearest
#endif
}

}  // namespace
}  // namespace corvalen

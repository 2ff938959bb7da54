// The software extended type's own conversion from double must hold exactly what Boost's
// conversion holds (significand, exponent and sign), and where the x87 format exists, the value
// the hardware gives, for every kind of double: normal, subnormal, zero, infinite and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "bit_cast.h"
#include "extended.h"

namespace corvalen {
namespace {

// Fails with the double's bits when the two conversions differ.
void ExpectSameConversion(double value) {
    const SoftwareExtended fast = FromDouble<SoftwareExtended>(value);
    const SoftwareExtended boost(value);
    const auto bits = BitCast<std::uint64_t>(value);
    ASSERT_EQ(fast.backend().exponent(), boost.backend().exponent()) << std::hex << bits;
    ASSERT_EQ(fast.backend().sign(), boost.backend().sign()) << std::hex << bits;
    ASSERT_TRUE(fast.backend().bits().compare(boost.backend().bits()) == 0) << std::hex << bits;
#ifdef CORVALEN_HAS_HARDWARE_EXTENDED
    const auto hardware = static_cast<long double>(value);
    if (std::isnan(value)) {
        ASSERT_TRUE(IsNaN(fast)) << std::hex << bits;
    } else {
        ASSERT_EQ(fast.convert_to<long double>(), hardware) << std::hex << bits;
        ASSERT_EQ(SignBit(fast), std::signbit(hardware)) << std::hex << bits;
    }
#endif
}

TEST(ExtendedConversion, EdgesOfEveryKindOfDouble) {
    using Limits = std::numeric_limits<double>;
    const std::vector<double> edges{0.0,
                                    -0.0,
                                    Limits::min(),
                                    Limits::denorm_min(),
                                    Limits::min() - Limits::denorm_min(),
                                    Limits::max(),
                                    Limits::epsilon(),
                                    Limits::infinity(),
                                    Limits::quiet_NaN(),
                                    BitCast<double>(std::uint64_t{0xFFF8000000000001}),
                                    1.0,
                                    std::nextafter(1.0, 2.0),
                                    std::nextafter(1.0, 0.0),
                                    0.1,
                                    1e-300,
                                    1e300};
    for (const double edge : edges) {
        ExpectSameConversion(edge);
        ExpectSameConversion(-edge);
    }
    // Every subnormal's leading bit position, with the fraction below it full and empty.
    for (int bit = 0; bit < 52; ++bit) {
        const std::uint64_t top = std::uint64_t{1} << bit;
        ExpectSameConversion(BitCast<double>(top));
        ExpectSameConversion(BitCast<double>(top | (top - 1)));
    }
}

TEST(ExtendedConversion, RandomDoubles) {
    std::mt19937_64 random(17);
    // Random bit patterns cover every exponent alike; random values in the designs' own range
    // are the doubles the core converts.
    std::uniform_real_distribution<double> designValues(-1e4, 1e4);
    for (int i = 0; i < 2'000'000; ++i) {
        ExpectSameConversion(BitCast<double>(random()));
        ExpectSameConversion(designValues(random));
    }
}

}  // namespace
}  // namespace corvalen

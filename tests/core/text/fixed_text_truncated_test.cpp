// SPDX-License-Identifier: MIT
// Tests of fixed text truncated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/numeric/bit_cast.h"
#include "core/text/chars_text.h"

namespace corvalen {
namespace {

// The value's exact digits, cut after `decimals`: what a cut text must always be.
std::string ExactCut(double value, int decimals) {
    std::string text = FixedTextNearest(value, 1074);
    const std::size_t point = text.find('.');
    text.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
    return text;
}

TEST(FixedTextTruncated, CutsTheExactDigits) {
    struct Case {
        double value;
        int decimals;
        const char* cut;
    };
    const Case cases[] = {
        {0.041666666666666664, 3, "0.041"},
        {1.5, 2, "1.50"},
        {-2.999, 1, "-2.9"},
        {0.3, 1, "0.2"},  // 0.29999999999999998889...
        {0.3, 17, "0.29999999999999998"},
        {0.3, 0, "0"},
        {1e-30, 3, "0.000"},
        {std::nextafter(1e-10, 0.0), 10, "0.0000000000"},  // fifteen nines after the cut
        {0.125, 2, "0.12"},
        {0.125, 3, "0.125"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedTextTruncated(c.value, c.decimals), c.cut) << c.value << " " << c.decimals;
    }
}

TEST(FixedTextTruncated, EqualsTheExactCutForRandomDoubles) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const double value = BitCast<double>(random());
        if (!std::isfinite(value) || std::fabs(value) > 1e30) continue;
        const int decimals = static_cast<int>(random() % 60);
        ASSERT_EQ(FixedTextTruncated(value, decimals), ExactCut(value, decimals))
            << std::hexfloat << value << " " << decimals;
    }
}

}  // namespace
}  // namespace corvalen

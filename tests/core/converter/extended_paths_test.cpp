// SPDX-License-Identifier: MIT
// The software extended type must give the same doubles as the x87 unit, bit for bit, so that a
// build without the hardware format shows the same digits.
#include <gtest/gtest.h>

#include "core/numeric/extended.h"

#ifdef CORVALEN_HAS_HARDWARE_EXTENDED

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "core/converter/formulas.h"
#include "core/numeric/bit_cast.h"
#include "core/numeric/checked.h"
#include "core/text/parse_number_extended.h"
#include "tests/support/x87_encoding.h"

namespace corvalen {
namespace {

struct Outcome {
    DesignResults results{};
    std::string fault;
};

template <typename Design>
Outcome Evaluate(Design design, const DesignParams& params) {
    try {
        return {design(params), ""};
    } catch (const EMathError& error) {
        return {{}, error.Message()};
    }
}

bool SameBits(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

void ExpectSame(const Outcome& hardware, const Outcome& software, const DesignParams& p) {
    const auto context = testing::Message()
                         << std::hexfloat << "Vin " << p.Vin << " Vout " << p.Vout << " Vrip "
                         << p.Vrip << " VF " << p.VF << " Vsat " << p.Vsat << " CT " << p.CT
                         << " Io " << p.Io << " R1 " << p.R1;
    ASSERT_EQ(hardware.fault, software.fault) << context;
    const auto& h = hardware.results;
    const auto& s = software.results;
    for (auto member :
         {&DesignResults::Freq, &DesignResults::Ton, &DesignResults::Toff, &DesignResults::L,
          &DesignResults::CO, &DesignResults::Rsc, &DesignResults::R2, &DesignResults::Ipk}) {
        ASSERT_TRUE(SameBits(h.*member, s.*member))
            << context << " got " << h.*member << " and " << s.*member;
    }
}

class Parameters {
  public:
    explicit Parameters(std::uint64_t seed) : random_(seed) {}

    double InRange(double lower, double upper) {
        return std::uniform_real_distribution<double>(lower, upper)(random_);
    }
    // Anything from tiny to huge, of either sign, with zeros and the special values now and then.
    double Wild() {
        switch (random_() % 16) {
            case 0:
                return 0.0;
            case 1:
                return std::numeric_limits<double>::infinity();
            case 2:
                return -std::numeric_limits<double>::max();
            default: {
                const double magnitude =
                    std::ldexp(InRange(0.5, 1.0), static_cast<int>(random_() % 2100) - 1074);
                return random_() % 2 ? magnitude : -magnitude;
            }
        }
    }
    DesignParams InRangeParams() {
        const double vin = InRange(3, 35);
        return {vin,           InRange(-35, 35),    InRange(10, 500),  InRange(0, 1),
                InRange(0, 1), InRange(100, 10000), InRange(50, 3000), InRange(0.1, 1000)};
    }
    DesignParams WildParams() {
        return {Wild(), Wild(), Wild(), Wild(), Wild(), Wild(), Wild(), Wild()};
    }

  private:
    std::mt19937_64 random_;
};

using DesignFunction = DesignResults (*)(const DesignParams&);
const std::pair<DesignFunction, DesignFunction> kDesigns[] = {
    {formulas::StepDown<long double>, formulas::StepDown<SoftwareExtended>},
    {formulas::StepUp<long double>, formulas::StepUp<SoftwareExtended>},
    {formulas::Inverter<long double>, formulas::Inverter<SoftwareExtended>},
};

TEST(ExtendedPaths, DesignsAgreeBitForBit) {
    Parameters parameters(1);
    for (int i = 0; i < 100000; ++i) {
        const DesignParams p = i % 2 ? parameters.InRangeParams() : parameters.WildParams();
        for (const auto& [hardware, software] : kDesigns) {
            ExpectSame(Evaluate(hardware, p), Evaluate(software, p), p);
        }
    }
}

TEST(ExtendedPaths, ParserAgreesBitForBit) {
    std::mt19937_64 random(2);
    const std::string alphabet = "0123456789.eE+- ";
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (i % 2) {
            // A canonical decimal anywhere in the extended exponent range.
            text = std::to_string(random() % 10) + "." + std::to_string(random()) + "e" +
                   std::to_string(static_cast<int>(random() % 10000) - 5000);
        } else {
            for (auto n = random() % 30; n > 0; --n) text += alphabet[random() % alphabet.size()];
        }
        const double hardware = number_parser::Parse<long double>(text);
        const double software = number_parser::Parse<SoftwareExtended>(text);
        ASSERT_TRUE(SameBits(hardware, software)) << '"' << text << '"';
    }
}

// The RMS currents take square roots of extended sums of products, whose 64 significant bits
// are all in use: both types must round the root alike.
TEST(ExtendedPaths, SquareRootsAgreeBitForBit) {
    std::mt19937_64 random(63);
    std::uniform_real_distribution<double> magnitude(-30, 30);
    std::uniform_real_distribution<double> unit(1, 2);
    const auto draw = [&] { return std::ldexp(unit(random), static_cast<int>(magnitude(random))); };
    for (int i = 0; i < 50000; ++i) {
        const double a = draw(), b = draw(), c = draw();
        const auto root = [&](auto type) {
            using E = Checked<decltype(type)>;
            return Sqrt((E(a) * E(b)) + (E(c) * E(c)));
        };
        const auto hardware = root(static_cast<long double>(0));
        const auto software = root(SoftwareExtended(0));
        ASSERT_EQ(hardware.Value(), test::HardwareOf(software.Value()))
            << std::hexfloat << a << " " << b << " " << c;
    }
}

}  // namespace
}  // namespace corvalen

#endif

// SPDX-License-Identifier: MIT
// Tests of core/numeric/checked.h.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/numeric/checked.h"

namespace corvalen {
namespace {

enum class Fault { None, InvalidOp, ZeroDivide, Overflow };

template <typename F>
Fault FaultOf(const std::function<double()>& operation) {
    try {
        operation();
    } catch (const EInvalidOp&) {
        return Fault::InvalidOp;
    } catch (const EZeroDivide&) {
        return Fault::ZeroDivide;
    } catch (const EOverflow&) {
        return Fault::Overflow;
    }
    return Fault::None;
}

template <typename F>
void ExpectTheFaultsOfTheTrappedUnit() {
    using E = Checked<F>;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<double()> operation;
        Fault expected;
    };
    const Case cases[] = {
        {"1 / 0", [] { return (E(1.0) / E(0.0)).Store(); }, Fault::ZeroDivide},
        {"-1 / -0", [] { return (E(-1.0) / E(-0.0)).Store(); }, Fault::ZeroDivide},
        {"0 / 0", [] { return (E(0.0) / E(0.0)).Store(); }, Fault::InvalidOp},
        {"inf / inf", [] { return (E(kInf) / E(-kInf)).Store(); }, Fault::InvalidOp},
        {"inf / 0", [] { return (E(kInf) / E(0.0)).Store(); }, Fault::None},
        {"nan / 0", [] { return (E(kNaN) / E(0.0)).Store(); }, Fault::None},
        {"inf - inf", [] { return (E(kInf) - E(kInf)).Store(); }, Fault::InvalidOp},
        {"inf + -inf", [] { return (E(kInf) + E(-kInf)).Store(); }, Fault::InvalidOp},
        {"inf + inf", [] { return (E(kInf) + E(kInf)).Store(); }, Fault::None},
        {"0 * inf", [] { return (E(0.0) * E(kInf)).Store(); }, Fault::InvalidOp},
        {"nan > 1", [] { return E(kNaN) > E(1.0) ? 1.0 : 0.0; }, Fault::InvalidOp},
        {"nan + 1", [] { return (E(kNaN) + E(1.0)).Store(); }, Fault::None},
        {"store 1e308 * 10", [] { return (E(1e308) * E(10.0)).Store(); }, Fault::Overflow},
        {"store -1e308 * 10", [] { return (E(-1e308) * E(10.0)).Store(); }, Fault::Overflow},
        {"store inf", [] { return E(kInf).Store(); }, Fault::None},
        {"store max double", [] { return (E(0x1.fffffffffffffp+1023) * E(1.0)).Store(); },
         Fault::None},
        {"store tiny", [] { return (E(1e-300) * E(1e-300)).Store(); }, Fault::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf<F>(c.operation), c.expected) << c.name;
    }
}

#ifdef CORVALEN_HAS_HARDWARE_EXTENDED
TEST(CheckedFaults, HardwareExtended) { ExpectTheFaultsOfTheTrappedUnit<long double>(); }
#endif

TEST(CheckedFaults, SoftwareExtended) { ExpectTheFaultsOfTheTrappedUnit<SoftwareExtended>(); }

TEST(FaultMessages, AreTheErrorTableTexts) {
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
}

}  // namespace
}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The design formulas over an extended type, for both extended types.
#pragma once

#include "core/converter/design.h"
#include "core/numeric/checked.h"
#include "core/numeric/fp_environment.h"

// The design formulas over an extended type F, so that the hardware and the software extended
// arithmetic can be compared in one program. The public functions in design.h use `Extended`.
namespace corvalen::formulas {

// Each a correctly rounded extended quotient of exact operands, divided once (in the software
// type a division costs more than the rest of a design's step), in the calculation environment
// whoever asks first.
template <typename F>
struct Constants {
    static const F& Micro() {  // the extended value nearest to 1e-6
        static const F value = Quotient(1, 1000000);
        return value;
    }
    // The extended value nearest to 1/d, d the double nearest to 4.0e-5: 24999.999999999997955...
    static const F& TonScale() {
        static const F value = Quotient(1, 4.0e-5);
        return value;
    }
    static const F& FeedbackGain() {  // the extended value nearest to 0.8
        static const F value = Quotient(4, 5);
        return value;
    }

  private:
    static F Quotient(double dividend, double divisor) {
        EnterCalculationEnvironment();
        return F(dividend) / F(divisor);
    }
};

// CT/40 us for CT in pF, apart from the last bits: for CT 500 this stores 12.499999999999998.
template <typename F>
double OnTime(double ct) {
    using E = Checked<F>;
    return ((E(ct) * E(Constants<F>::Micro())) * E(Constants<F>::TonScale())).Store();
}

template <typename F>
DesignResults StepDown(const DesignParams& params);
template <typename F>
DesignResults StepUp(const DesignParams& params);
template <typename F>
DesignResults Inverter(const DesignParams& params);

// The step-down design's (Vin - Vsat) - Vout, as its Toff formula forms it, is above zero.
template <typename F>
bool StepDownHasOffTime(const DesignParams& params);

}  // namespace corvalen::formulas

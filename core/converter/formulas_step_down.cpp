// SPDX-License-Identifier: MIT
// Ten times Ipk * (Ton + Toff) / (8 * Vrip).
#include "core/converter/chip_figures.h"
#include "core/converter/formulas.h"
#include "core/numeric/fp_environment.h"

namespace corvalen::formulas {

template <typename F>
DesignResults StepDown(const DesignParams& params) {
    using E = Checked<F>;
    const E vin(params.Vin), vout(params.Vout), vrip(params.Vrip), vf(params.VF);
    const E vsat(params.Vsat), io(params.Io), r1(params.R1);

    DesignResults results{};
    results.Ton = OnTime<F>(params.CT);
    const E ton(results.Ton);
    results.Toff = ((((vin - vsat) - vout) * ton) / (vout + vf)).Store();
    const E toff(results.Toff);
    results.Freq = (E(1000.0) / (ton + toff)).Store();
    results.Rsc = (E(300.0) / (E(2.0) * io)).Store();
    results.L = (((((vin - vsat) - vout) * ton) * E(1000.0)) / (E(2.0) * io)).Store();
    // Ten times Ipk * (Ton + Toff) / (8 * Vrip): the factor 10 belongs to the design.
    results.CO = ((((E(2.0) * io) * (ton + toff)) * E(10.0)) / (E(8.0) * vrip)).Store();
    results.R2 = (((vout - E(kReferenceVoltage)) * r1) * E(Constants<F>::FeedbackGain())).Store();
    // The peak current of this circuit is 2 * Io whatever the duty ratio; doubling is exact.
    results.Ipk = (E(2.0) * io).Store();
    return results;
}

template <typename F>
bool StepDownHasOffTime(const DesignParams& params) {
    using E = Checked<F>;
    return ((E(params.Vin) - E(params.Vsat)) - E(params.Vout)) > E(0.0);
}

#define CORVALEN_INSTANTIATE(F)                              \
    template DesignResults StepDown<F>(const DesignParams&); \
    template bool StepDownHasOffTime<F>(const DesignParams&);
CORVALEN_FOR_EACH_EXTENDED(CORVALEN_INSTANTIATE)
#undef CORVALEN_INSTANTIATE

}  // namespace corvalen::formulas

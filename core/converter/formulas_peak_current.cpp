// SPDX-License-Identifier: MIT
// The step-up and the inverter: one design whose peak current depends on the duty ratio, apart
// from the off-time's denominator and the sign of Vout in R2.
#include "core/converter/chip_figures.h"
#include "core/converter/formulas.h"
#include "core/numeric/fp_environment.h"

namespace corvalen::formulas {
namespace {

template <typename F, typename ToffDenominator, typename OutputMagnitude>
DesignResults PeakCurrentDesign(const DesignParams& params, ToffDenominator toffDenominator,
                                OutputMagnitude outputMagnitude) {
    using E = Checked<F>;
    const E vin(params.Vin), vrip(params.Vrip), vsat(params.Vsat), io(params.Io), r1(params.R1);

    DesignResults results{};
    results.Ton = OnTime<F>(params.CT);
    const E ton(results.Ton);
    results.Toff = (((vin - vsat) * ton) / toffDenominator()).Store();
    const E toff(results.Toff);
    results.Freq = (E(1000.0) / (ton + toff)).Store();
    results.Ipk = (((E(2.0) * io) * (ton + toff)) / toff).Store();
    const E ipk(results.Ipk);
    results.Rsc = (E(300.0) / ipk).Store();
    results.L = ((((vin - vsat) * ton) * E(1000.0)) / ipk).Store();
    results.CO = (((E(9.0) * io) * ton) / vrip).Store();
    results.R2 =
        (((outputMagnitude() - E(kReferenceVoltage)) * r1) * E(Constants<F>::FeedbackGain()))
            .Store();
    return results;
}

}  // namespace

template <typename F>
DesignResults StepUp(const DesignParams& params) {
    using E = Checked<F>;
    return PeakCurrentDesign<F>(
        params, [&] { return (E(params.Vout) + E(params.VF)) - E(params.Vin); },
        [&] { return E(params.Vout); });
}

template <typename F>
DesignResults Inverter(const DesignParams& params) {
    using E = Checked<F>;
    return PeakCurrentDesign<F>(
        params, [&] { return E(params.VF) - E(params.Vout); }, [&] { return -E(params.Vout); });
}

#define CORVALEN_INSTANTIATE(F)                            \
    template DesignResults StepUp<F>(const DesignParams&); \
    template DesignResults Inverter<F>(const DesignParams&);
CORVALEN_FOR_EACH_EXTENDED(CORVALEN_INSTANTIATE)
#undef CORVALEN_INSTANTIATE

}  // namespace corvalen::formulas

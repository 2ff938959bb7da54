// SPDX-License-Identifier: MIT
// Implements efficiency_bound.h.
#include "core/analysis/efficiency_bound.h"

#include <cmath>

#include "core/numeric/checked.h"

namespace corvalen {

double EfficiencyBound(Topology topology, const DesignParams& params) {
    using E = Checked<Extended>;
    const E vin(params.Vin), vout(std::fabs(params.Vout)), vf(params.VF), vsat(params.Vsat);
    switch (topology) {
        case Topology::StepDown:
            return ((vout * ((vin - vsat) + vf)) / (vin * (vout + vf))).Store();
        case Topology::StepUp:
            return ((vout * (vin - vsat)) / (vin * ((vout + vf) - vsat))).Store();
        case Topology::Inverter:
            break;
    }
    return ((vout * (vin - vsat)) / (vin * (vout + vf))).Store();
}

}  // namespace corvalen

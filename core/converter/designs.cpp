// SPDX-License-Identifier: MIT
// Implements designs.h: the three designs: the step-down, the step-up and the inverter.
#include "core/converter/designs.h"

#include "core/converter/formulas.h"
#include "core/numeric/extended.h"
#include "core/numeric/fp_environment.h"

namespace corvalen {

DesignResults DesignStepDown(const DesignParams& params) {
    EnterCalculationEnvironment();
    return formulas::StepDown<Extended>(params);
}

DesignResults DesignStepUp(const DesignParams& params) {
    EnterCalculationEnvironment();
    return formulas::StepUp<Extended>(params);
}

DesignResults DesignInverter(const DesignParams& params) {
    EnterCalculationEnvironment();
    return formulas::Inverter<Extended>(params);
}

DesignResults DesignFor(Topology topology, const DesignParams& params) {
    switch (topology) {
        case Topology::StepDown:
            return DesignStepDown(params);
        case Topology::StepUp:
            return DesignStepUp(params);
        case Topology::Inverter:
            break;
    }
    return DesignInverter(params);
}

}  // namespace corvalen

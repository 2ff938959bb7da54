#include "design.h"

namespace corvalen {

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

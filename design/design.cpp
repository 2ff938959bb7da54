#include "design.h"

#include <cstring>

namespace corvalen {

bool IsDesignFor(const KnownDesign& known, const DesignParams& params) {
    return std::memcmp(&known.params, &params, sizeof params) == 0;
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

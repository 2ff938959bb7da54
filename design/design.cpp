/*
 * Matches parameters against a known design and picks the design routine for a circuit; DesignFor
 * hands the parameters to one routine per topology.
 */
#include "design.h"

#include <cstdint>

#include "bit_cast.h"

namespace corvalen {

bool IsDesignFor(const KnownDesign& known, const DesignParams& params) {
    const auto same = [](double a, double b) {
        // Compares bit patterns, so 0.0 and -0.0 differ, and a NaN matches only a NaN with
        // identical bits.
        return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
    };
    const DesignParams& k = known.params;
    return same(k.Vin, params.Vin) && same(k.Vout, params.Vout) && same(k.Vrip, params.Vrip) &&
           same(k.VF, params.VF) && same(k.Vsat, params.Vsat) && same(k.CT, params.CT) &&
           same(k.Io, params.Io) && same(k.R1, params.R1);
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
    // Reached for Inverter and for any value outside the three enumerators.
    return DesignInverter(params);
}

}  // namespace corvalen

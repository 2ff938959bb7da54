// SPDX-License-Identifier: MIT
// Implements design.h: the eight parameters of one calculation, in the units of their field labels.
#include "core/converter/design.h"

#include "core/numeric/bit_cast.h"

namespace corvalen {

bool IsDesignFor(const CalculatedDesign& known, const DesignParams& params) {
    const DesignParams& k = known.params;
    return SameBits(k.Vin, params.Vin) && SameBits(k.Vout, params.Vout) &&
           SameBits(k.Vrip, params.Vrip) && SameBits(k.VF, params.VF) &&
           SameBits(k.Vsat, params.Vsat) && SameBits(k.CT, params.CT) &&
           SameBits(k.Io, params.Io) && SameBits(k.R1, params.R1);
}

}  // namespace corvalen

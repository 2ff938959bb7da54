// SPDX-License-Identifier: MIT
// What the core adds to a computed design.
#pragma once

#include <optional>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/converter/design.h"
#include "core/parts/given_parts.h"
#include "core/parts/preferred_values.h"
#include "core/review/advice.h"

namespace corvalen {

// What the core adds to a computed design: the standard parts, the converter built from them
// (or from the parts given) over the input range, and the advice on it.
struct PartsReview {
    PreferredParts preferred;
    AsBuilt asBuilt;
    std::vector<Advice> advice;
};

// `vinMax` lies in VinMaxRange(params.Vin); without it the range is Vin alone. The design is
// one that the calculation completed. A part without a standard value is built as computed.
PartsReview ReviewParts(Topology topology, const DesignParams& params, const DesignResults& results,
                        std::optional<double> vinMax = std::nullopt,
                        const PartChoices& choices = {});

}  // namespace corvalen

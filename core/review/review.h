#pragma once

#include <optional>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/converter/design.h"
#include "core/parts/preferred_values.h"
#include "core/review/advice.h"

namespace corvalen {

// The parts a user already has, each in place of the suggested standard part.
struct PartChoices {
    std::optional<double> CT, L, CO, Rsc, R1, R2;  // pF, uH, uF, Ohm, kOhm, kOhm
};

// A part a user gives must be positive and finite.
bool IsUsablePart(double value);

// What the core adds to a computed design: the standard parts, the converter built from them
// (or from the parts given) over the input range, and the advice on it.
struct DesignReview {
    PreferredParts preferred;
    AsBuilt asBuilt;
    std::vector<Advice> advice;
};

// `vinMax` lies in VinMaxRange(params.Vin); without it the range is Vin alone. The design is
// one that the calculation completed. A part without a standard value is built as computed.
DesignReview Review(Topology topology, const DesignParams& params, const DesignResults& results,
                    std::optional<double> vinMax = std::nullopt, const PartChoices& choices = {});

}  // namespace corvalen

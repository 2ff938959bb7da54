// SPDX-License-Identifier: MIT
// Implements reviewed_design.h: A calculated design with everything the core adds to it.
#include "core/review/reviewed_design.h"
#include "core/parts/given_parts.h"

#include <utility>

namespace corvalen {

ReviewedDesign ReviewDesign(Topology topology, const CalculatedDesign& design,
                            std::optional<double> vinMax, const PartChoices& choices,
                            std::optional<double> inductorResistance) {
    PartsReview review = ReviewParts(topology, design.params, design.results, vinMax, choices);
    const LossReport losses =
        EstimateLosses(topology, design.params, review.asBuilt, inductorResistance);
    const InputCapacitor inputCapacitor = SizeInputCapacitor(topology, review.asBuilt);
    return {topology, design, std::move(review), losses, inputCapacitor};
}

}  // namespace corvalen

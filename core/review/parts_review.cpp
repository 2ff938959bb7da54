// SPDX-License-Identifier: MIT
// Implements parts_review.h: what the core adds to a computed design.
#include "core/review/parts_review.h"
#include "core/parts/given_parts.h"

namespace corvalen {
namespace {

double ValueOf(const std::optional<PreferredChoice>& choice, double computed) {
    return choice ? choice->value : computed;
}

BuildParts PartsToBuild(const DesignParams& params, const DesignResults& results,
                        const PreferredParts& preferred, const PartChoices& choices) {
    BuildParts parts{};
    parts.CT = choices.CT.value_or(ValueOf(preferred.CT, params.CT));
    parts.L = choices.L.value_or(ValueOf(preferred.L, results.L));
    parts.CO = choices.CO.value_or(ValueOf(preferred.CO, results.CO));
    parts.Rsc = choices.Rsc.value_or(ValueOf(preferred.Rsc, results.Rsc));
    // The divider is built as a pair: the best standard pair, unless both are given.
    if (choices.R1 && choices.R2) {
        parts.R1 = *choices.R1;
        parts.R2 = *choices.R2;
    } else if (preferred.feedback) {
        parts.R1 = preferred.feedback->R1;
        parts.R2 = preferred.feedback->R2;
    } else {
        parts.R1 = params.R1;
        parts.R2 = results.R2;
    }
    return parts;
}

}  // namespace

PartsReview ReviewParts(Topology topology, const DesignParams& params, const DesignResults& results,
                        std::optional<double> vinMax, const PartChoices& choices) {
    PartsReview review;
    review.preferred = ChoosePreferredParts(topology, params, results, choices.CT);
    const BuildParts parts = PartsToBuild(params, results, review.preferred, choices);
    const OperatingRange range{params.Vin, vinMax.value_or(params.Vin), params.Io};
    review.asBuilt = Build(topology, params, parts, range, &review.preferred.timed);
    review.advice = Advise(topology, params, review.asBuilt);
    return review;
}

}  // namespace corvalen

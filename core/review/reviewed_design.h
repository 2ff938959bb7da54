// SPDX-License-Identifier: MIT
// A calculated design with everything the core adds to it.
#pragma once

#include <optional>

#include "core/analysis/losses.h"
#include "core/converter/calculate.h"
#include "core/parts/given_parts.h"
#include "core/review/parts_review.h"

namespace corvalen {

// A calculated design with everything the core adds to it: the review of its parts (standard parts,
// the converter as built, the advice), the losses at both ends of the input range and the input
// capacitor. The window's sheet and the command line make theirs here, so that their reports
// agree.
struct ReviewedDesign {
    Topology topology;
    CalculatedDesign design;
    PartsReview partsReview;
    LossReport losses;
    InputCapacitor inputCapacitor;
};

// `vinMax`, the choices and `inductorResistance` as ReviewParts and EstimateLosses take them.
ReviewedDesign ReviewDesign(Topology topology, const CalculatedDesign& design,
                            std::optional<double> vinMax = std::nullopt,
                            const PartChoices& choices = {},
                            std::optional<double> inductorResistance = std::nullopt);

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Random build: declarations.
#pragma once

#include <random>

#include "core/converter/designs.h"
#include "core/parts/given_parts.h"
#include "core/review/parts_review.h"
#include "tests/support/random_params.h"

namespace corvalen::test {

// A random design that completes, reviewed over a random input range with an inductor from half
// to three times the suggested one, so that every kind of conduction occurs.
struct RandomBuild {
    Topology topology;
    DesignParams params;
    PartsReview partsReview;
};

template <class Random>
RandomBuild MakeRandomBuild(Topology topology, Random& random) {
    while (true) {
        const auto v = RandomValidValues(topology, random);
        const DesignParams params{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        if (topology == Topology::StepDown && !(params.Vout < params.Vin - params.Vsat)) continue;
        const DesignResults results = DesignFor(topology, params);
        const double vinMax = std::uniform_real_distribution<double>(params.Vin, 40)(random);
        PartChoices choices;
        choices.L = results.L * std::uniform_real_distribution<double>(0.5, 3)(random);
        return {topology, params, ReviewParts(topology, params, results, vinMax, choices)};
    }
}

}  // namespace corvalen::test

// SPDX-License-Identifier: MIT
// The preferred-number series of IEC 60063 for resistors and capacitors.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/converter/calculate.h"
#include "core/converter/design.h"

namespace corvalen {

// The preferred-number series of IEC 60063 for resistors and capacitors.
enum class ESeries { E6, E12, E24, E48, E96 };

// The series' values in the decade from 1 to 10, in steps of 0.1 (E6 to E24) or 0.01 (E48, E96)
// given as whole numbers: E24 holds 10, 11, 12, ... 91; E96 holds 100, 102, 105, ... 976.
std::span<const int> SeriesMantissas(ESeries series);
// "E6", "E12", ...
std::string_view SeriesName(ESeries series);

// Each series value is the double nearest to its decimal, so a value that a design stores as,
// say, 0.3 finds 0.3 itself. Every function takes a positive finite value and returns nothing
// for any other value.
//
// The smallest series value at or above `value`, in any decade.
std::optional<double> NextUp(ESeries series, double value);
// The largest series value at or below `value`, in any decade.
std::optional<double> NextDown(ESeries series, double value);
// The series value with the smallest difference from `value`; an exact tie takes the lower one.
std::optional<double> Nearest(ESeries series, double value);

enum class Rounding { Up, Down, Nearest };
std::string_view RoundingName(Rounding rounding);

// One standard part for one computed value.
struct PreferredChoice {
    ESeries series;
    Rounding rounding;
    double value;      // the chosen series value, in the unit of the computed one
    double computed;   // the value it was chosen for
    double deviation;  // value / computed - 1
};

// Picks from `series` in the direction `rounding`; nothing for a value that is not positive and
// finite.
std::optional<PreferredChoice> ChoosePreferred(ESeries series, Rounding rounding, double computed);

// The feedback pair from one series that sets the output closest to the wanted one, with R1 in
// the decade of the given R1.
struct FeedbackPair {
    ESeries series;
    double R1, R2;     // kOhm
    double Vout;       // V, with the sign of the wanted output
    double deviation;  // Vout / wanted - 1
};

// The conventional standard parts for one design: CT (an input) from E12 nearest, L from E12
// rounded up (the formula gives the minimum), CO from E6 rounded up (ripple grows with ESR and
// layout), Rsc from E24 rounded down (rounding up would limit below the design's peak current),
// R2 from E96 nearest, and the best E24 pair for R1 and R2. A member is empty where the computed
// value is not positive and finite.
struct PreferredParts {
    std::optional<PreferredChoice> L, CO, Rsc, R2, CT;
    std::optional<FeedbackPair> feedback;
    // The design with the timing capacitor used, whose on-time L and CO are chosen for.
    CalculatedDesign timed;
};

// L and CO are chosen for the on-time of the timing capacitor that is used (`ctUsed`; without
// it, the standard CT), since the minimum inductance and the output capacitance grow with the
// on-time: so the suggested parts pass the checks made with that capacitor.
PreferredParts ChoosePreferredParts(Topology topology, const DesignParams& params,
                                    const DesignResults& results,
                                    std::optional<double> ctUsed = std::nullopt);

// The part chosen for a result field; null for the fields that have no part (the timing).
const std::optional<PreferredChoice>* PreferredFor(const PreferredParts& parts, ResultField field);

// "27 (E12 up, +17.2 %)": the value in its shortest exact form, the series, the direction and
// the deviation in per cent.
std::string ChoiceText(const PreferredChoice& choice);
// "15 / 130 (E24 pair): Vout 12.08 V (+0.7 %)"
std::string PairText(const FeedbackPair& pair);

}  // namespace corvalen

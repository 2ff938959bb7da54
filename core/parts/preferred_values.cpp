// SPDX-License-Identifier: MIT
// Implements preferred_values.h.
#include "core/parts/preferred_values.h"

#include "core/converter/chip_figures.h"
#include "core/converter/designs.h"
#include "core/numeric/checked.h"
#include "core/numeric/stored_double.h"
#include "core/numeric/tolerance.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/percent_text.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace corvalen {
namespace {

// IEC 60063, one decade each. Some values are not 10^(i/n) rounded (E24's 2.7 to 4.7 and 8.2),
// so the series are tables, not formulas.
constexpr std::array kE6{10, 15, 22, 33, 47, 68};
constexpr std::array kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                          33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array kE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                          178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                          316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                          562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array kE96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                          140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                          196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                          274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                          383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                          536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                          750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// Powers of ten that a double holds exactly, so one multiplication or division by them rounds
// once, to the double nearest to the decimal.
constexpr std::array kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to mantissa * 10^power (stored: 4.7 as 47/10 in an x87 register is not the
// double 4.7).
double Scaled(int mantissa, int power) {
    const int maxExact = static_cast<int>(kExactPowersOfTen.size()) - 1;
    if (power >= 0 && power <= maxExact) {
        return StoredDouble(mantissa * kExactPowersOfTen[static_cast<std::size_t>(power)]);
    }
    if (power < 0 && -power <= maxExact) {
        return StoredDouble(mantissa / kExactPowersOfTen[static_cast<std::size_t>(-power)]);
    }
    // Far decades: the correctly rounded conversion of the decimal text. strtod rather than
    // from_chars, which libc++ lacks for doubles; the text has no decimal point, so the locale
    // does not matter.
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(power);
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return power < 0 ? 0.0 : HUGE_VAL;
    return value;
}

// The series over all decades, as an increasing sequence indexed by whole numbers: index
// decade * size + j is mantissa j of that decade.
class Ladder {
  public:
    explicit Ladder(ESeries series)
        : mantissas_(SeriesMantissas(series)),
          size_(static_cast<int>(mantissas_.size())),
          // Two-digit mantissas stand for 1.0 to 9.1, three-digit ones for 1.00 to 9.76.
          shift_(series == ESeries::E48 || series == ESeries::E96 ? 2 : 1) {}

    [[nodiscard]] int Size() const { return size_; }

    [[nodiscard]] double At(int index) const {
        const int decade = Decade(index);
        const int j = index - decade * size_;
        return Scaled(mantissas_[static_cast<std::size_t>(j)], decade - shift_);
    }

    [[nodiscard]] int Decade(int index) const {
        return index >= 0 ? index / size_ : -((-index + size_ - 1) / size_);
    }

    // The index of the first value at or above (or strictly above) a positive finite value; a
    // series value within rounding noise of it counts as equal, so that a computed
    // 100.00000000000001 finds 100 and not 120.
    [[nodiscard]] int FirstAtOrAbove(double value) const {
        return First(value, [value](double v) { return v >= value || SameValue(v, value); });
    }
    [[nodiscard]] int FirstAbove(double value) const {
        return First(value, [value](double v) { return Exceeds(v, value); });
    }

  private:
    // Binary search for the first index that passes `reached`, which turns from false to true
    // once. The binary exponent puts the value's decade at `estimate` or one above, so a decade
    // either side brackets the answer.
    template <typename Predicate>
    [[nodiscard]] int First(double value, Predicate reached) const {
        int binaryExponent = 0;
        std::frexp(value, &binaryExponent);
        constexpr double kLog10Of2 = 0.30102999566398120;
        const int estimate = static_cast<int>(std::floor((binaryExponent - 1) * kLog10Of2));
        int low = (estimate - 1) * size_;
        int high = (estimate + 3) * size_;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (reached(At(middle))) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

    std::span<const int> mantissas_;
    int size_;
    int shift_;
};

bool IsPositiveFinite(double value) { return std::isfinite(value) && value > 0; }

std::optional<double> PositiveFinite(double value) {
    if (!IsPositiveFinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::span<const int> SeriesMantissas(ESeries series) {
    switch (series) {
        case ESeries::E6:
            return kE6;
        case ESeries::E12:
            return kE12;
        case ESeries::E24:
            return kE24;
        case ESeries::E48:
            return kE48;
        case ESeries::E96:
            break;
    }
    return kE96;
}

std::string_view SeriesName(ESeries series) {
    switch (series) {
        case ESeries::E6:
            return "E6";
        case ESeries::E12:
            return "E12";
        case ESeries::E24:
            return "E24";
        case ESeries::E48:
            return "E48";
        case ESeries::E96:
            break;
    }
    return "E96";
}

std::optional<double> NextUp(ESeries series, double value) {
    if (!IsPositiveFinite(value)) return std::nullopt;
    const Ladder ladder(series);
    return PositiveFinite(ladder.At(ladder.FirstAtOrAbove(value)));
}

std::optional<double> NextDown(ESeries series, double value) {
    if (!IsPositiveFinite(value)) return std::nullopt;
    const Ladder ladder(series);
    return PositiveFinite(ladder.At(ladder.FirstAbove(value) - 1));
}

std::optional<double> Nearest(ESeries series, double value) {
    if (!IsPositiveFinite(value)) return std::nullopt;
    const Ladder ladder(series);
    const int upIndex = ladder.FirstAtOrAbove(value);
    const double up = ladder.At(upIndex);
    const double down = ladder.At(upIndex - 1);
    if (!IsPositiveFinite(up)) return PositiveFinite(down);
    if (!IsPositiveFinite(down) || SameValue(up, value)) return up;
    // Neighbours lie within a factor of two of the value, so both differences are exact.
    return up - value < value - down ? up : down;
}

std::string_view RoundingName(Rounding rounding) {
    switch (rounding) {
        case Rounding::Up:
            return "up";
        case Rounding::Down:
            return "down";
        case Rounding::Nearest:
            break;
    }
    return "nearest";
}

namespace {

// value / reference - 1, rounded once: a double expression would round twice where doubles are
// computed in x87 registers, once, and differ in the last bit.
double Deviation(double value, double reference) {
    using E = Checked<Extended>;
    return ((E(value) / E(reference)) - E(1.0)).Store();
}

}  // namespace

std::optional<PreferredChoice> ChoosePreferred(ESeries series, Rounding rounding, double computed) {
    std::optional<double> chosen;
    switch (rounding) {
        case Rounding::Up:
            chosen = NextUp(series, computed);
            break;
        case Rounding::Down:
            chosen = NextDown(series, computed);
            break;
        case Rounding::Nearest:
            chosen = Nearest(series, computed);
            break;
    }
    if (!chosen) return std::nullopt;
    return PreferredChoice{series, rounding, *chosen, computed, Deviation(*chosen, computed)};
}

namespace {

// How far an estimate in double arithmetic may lie from the extended result it stands for: it is
// within a few units in the last place of it (closer still on x87 registers), far inside 2^-44
// of it. A comparison with an estimate decides only beyond this margin; the exact value decides
// the rest, so that every platform makes the same choice.
double EstimateMargin(double estimate) { return estimate * 0x1p-44; }

// Whether the pair's output misses the magnitude by more than the best error so far beyond any
// doubt; the exact error is computed only for the few pairs that may be as good.
bool CertainlyWorse(double r2, double r1, double magnitude, double bestError) {
    const double estimate = kReferenceVoltage * (1.0 + (r2 / r1));
    const double error = std::fabs(estimate - magnitude);
    return std::isfinite(estimate) && error - EstimateMargin(estimate) > bestError;
}

std::optional<FeedbackPair> BestFeedbackPair(ESeries series, double vout, double r1) {
    const double magnitude = std::fabs(vout);
    if (!IsPositiveFinite(r1) || !std::isfinite(magnitude) || !(magnitude > kReferenceVoltage)) {
        return std::nullopt;
    }
    using E = Checked<Extended>;
    const double ratio = Deviation(magnitude, kReferenceVoltage);  // R2 / R1
    const Ladder ladder(series);
    // R1 runs over the series' decade that holds the given R1.
    const int decadeStart = ladder.Decade(ladder.FirstAbove(r1) - 1) * ladder.Size();
    std::optional<FeedbackPair> best;
    double bestError = 0;
    // The wanted R2 grows with R1, so the index of the first R2 at or above it only moves up.
    // Each quantity that a comparison reads is rounded to a double first, so that the choice
    // is the same where doubles are computed in x87 registers.
    const auto wanted = [ratio](double r1Value) { return (E(r1Value) * E(ratio)).Store(); };
    // Whether a series value lies below the wanted R2: decided by a double estimate where it
    // is far from it, and by the exact value near it.
    const auto below = [&wanted, ratio](double value, double r1Value) {
        const double estimate = r1Value * ratio;
        const double margin = EstimateMargin(estimate);
        if (std::isfinite(estimate) && value < estimate - margin) return true;
        if (std::isfinite(estimate) && value > estimate + margin) return false;
        return value < wanted(r1Value);
    };
    int up = ladder.FirstAtOrAbove(wanted(ladder.At(decadeStart)));
    // The series values at `up` and below it, kept as `up` moves.
    double upValue = ladder.At(up);
    double belowUp = ladder.At(up - 1);
    for (int j = 0; j < ladder.Size(); ++j) {
        const double candidateR1 = ladder.At(decadeStart + j);
        while (below(upValue, candidateR1)) {
            belowUp = upValue;
            upValue = ladder.At(++up);
        }
        for (const double r2 : {belowUp, upValue}) {
            if (!IsPositiveFinite(r2)) continue;
            if (best && CertainlyWorse(r2, candidateR1, magnitude, bestError)) continue;
            const double output =
                (E(kReferenceVoltage) * (E(1.0) + (E(r2) / E(candidateR1)))).Store();
            const double error = std::fabs((E(output) - E(magnitude)).Store());
            if (!best || error < bestError) {
                bestError = error;
                const double signedOutput = vout < 0 ? -output : output;
                best = FeedbackPair{series, candidateR1, r2, signedOutput,
                                    Deviation(output, magnitude)};
            }
        }
    }
    return best;
}

}  // namespace

PreferredParts ChoosePreferredParts(Topology topology, const DesignParams& params,
                                    const DesignResults& results, std::optional<double> ctUsed) {
    PreferredParts parts;
    parts.CT = ChoosePreferred(ESeries::E12, Rounding::Nearest, params.CT);
    if (!ctUsed && parts.CT) ctUsed = parts.CT->value;
    parts.timed = {params, results};
    if (ctUsed && *ctUsed != params.CT) {
        parts.timed.params.CT = *ctUsed;
        parts.timed.results = DesignFor(topology, parts.timed.params);
    }
    parts.L = ChoosePreferred(ESeries::E12, Rounding::Up, parts.timed.results.L);
    parts.CO = ChoosePreferred(ESeries::E6, Rounding::Up, parts.timed.results.CO);
    parts.Rsc = ChoosePreferred(ESeries::E24, Rounding::Down, results.Rsc);
    parts.R2 = ChoosePreferred(ESeries::E96, Rounding::Nearest, results.R2);
    parts.feedback = BestFeedbackPair(ESeries::E24, params.Vout, params.R1);
    return parts;
}

const std::optional<PreferredChoice>* PreferredFor(const PreferredParts& parts, ResultField field) {
    switch (field) {
        case ResultField::L:
            return &parts.L;
        case ResultField::CO:
            return &parts.CO;
        case ResultField::Rsc:
            return &parts.Rsc;
        case ResultField::R2:
            return &parts.R2;
        default:
            return nullptr;
    }
}

std::string ChoiceText(const PreferredChoice& choice) {
    return ShortestText(choice.value) + " (" + std::string(SeriesName(choice.series)) + " " +
           std::string(RoundingName(choice.rounding)) + ", " +
           SignedPercentText(choice.deviation, 1) + ")";
}

std::string PairText(const FeedbackPair& pair) {
    return ShortestText(pair.R1) + " / " + ShortestText(pair.R2) + " (" +
           std::string(SeriesName(pair.series)) + " pair): Vout " +
           FixedTextNearest19(pair.Vout, 2) + " V (" + SignedPercentText(pair.deviation, 1) + ")";
}

}  // namespace corvalen

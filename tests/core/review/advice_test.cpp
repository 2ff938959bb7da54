// SPDX-License-Identifier: MIT
// Tests of advice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/review/advice.h"
#include "core/review/parts_review.h"

namespace corvalen {
namespace {

constexpr DesignParams kStartup{10, 5, 100, 0.7, 0.2, 500, 500, 10};

const Advice* Find(const std::vector<Advice>& advice, std::string_view code) {
    const auto it = std::find_if(advice.begin(), advice.end(),
                                 [code](const Advice& a) { return a.code == code; });
    return it == advice.end() ? nullptr : &*it;
}

std::optional<Severity> SeverityOf(const std::vector<Advice>& advice, std::string_view code) {
    const Advice* found = Find(advice, code);
    return found ? std::optional(found->severity) : std::nullopt;
}

bool HasSeverity(const std::vector<Advice>& advice, Severity severity) {
    return std::any_of(advice.begin(), advice.end(),
                       [severity](const Advice& a) { return a.severity == severity; });
}

// The advice on a computed design built from its suggested standard parts.
std::vector<Advice> AdviceOn(Topology topology, const DesignParams& params,
                             std::optional<double> vinMax = std::nullopt) {
    return ReviewParts(topology, params, DesignFor(topology, params), vinMax).advice;
}

TEST(Advise, StepDownAtStartUpTextsWarnsOnlyOfItsMarginsAndExplainsItsResults) {
    const auto advice = AdviceOn(Topology::StepDown, kStartup);
    // Vsat 0.2 V is below the emitter follower's 1.0 V, and a part at the 250 mV end of the
    // sense threshold limits at 833 mA, below the 1000 mA peak.
    for (const Advice& a : advice) {
        if (a.code == "vsat-optimistic" || a.code == "current-limit-low") {
            EXPECT_EQ(a.severity, Severity::Warning) << a.code;
        } else {
            EXPECT_EQ(a.severity, Severity::Information) << a.code << ": " << a.message;
        }
    }
    EXPECT_EQ(SeverityOf(advice, "vsat-optimistic"), Severity::Warning);
    EXPECT_EQ(SeverityOf(advice, "current-limit-low"), Severity::Warning);
    const Advice* limit = Find(advice, "current-limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_NE(limit->message.find("833 and 1167 mA"), std::string::npos) << limit->message;
    EXPECT_EQ(limit->fields, std::vector{ResultField::Rsc});
    const Advice* margin = Find(advice, "capacitor-margin");
    ASSERT_NE(margin, nullptr);
    // With the standard 470 pF the on-time is shorter: 27.06 uF instead of 28.78.
    EXPECT_NE(margin->message.find("27.06 uF"), std::string::npos) << margin->message;
    const Advice* esr = Find(advice, "capacitor-esr");
    ASSERT_NE(esr, nullptr);
    EXPECT_NE(esr->message.find("0.100 Ohm"), std::string::npos) << esr->message;
    EXPECT_NE(Find(advice, "efficiency-bound"), nullptr);
    EXPECT_NE(Find(advice, "package-dissipation"), nullptr);
}

TEST(Advise, StepUpFiveToTwelveBreaksTheSwitchRatingAndSaysSoFirst) {
    DesignParams params = kStartup;
    params.Vin = 5;
    params.Vout = 12;
    const auto advice = AdviceOn(Topology::StepUp, params);
    ASSERT_FALSE(advice.empty());
    const Advice& first = advice.front();
    EXPECT_EQ(first.code, "switch-current");
    EXPECT_EQ(first.severity, Severity::Error);
    EXPECT_EQ(first.fields, std::vector{ResultField::Rsc});
    EXPECT_NE(first.message.find("2604 mA"), std::string::npos) << first.message;
    EXPECT_NE(first.message.find("1.5 A"), std::string::npos) << first.message;
    EXPECT_NE(first.message.find("external transistor"), std::string::npos) << first.message;
    EXPECT_EQ(SeverityOf(advice, "current-limit-high"), Severity::Warning);
    // No capacitor note: only the step-down's CO carries the factor of 10.
    EXPECT_EQ(Find(advice, "capacitor-margin"), nullptr);
    EXPECT_TRUE(std::is_sorted(advice.begin(), advice.end(), [](const Advice& a, const Advice& b) {
        return a.severity < b.severity;
    }));
}

// A converter whose figures are set directly, so that each check meets its limit exactly.
struct Threshold {
    const char* name;
    Topology topology;
    std::function<void(DesignParams&, AsBuilt&)> change;
    std::string_view code;
    std::optional<Severity> expected;
};

// The window's step-down, and 5 V to 12 V or -12 V for the others.
DesignParams BaseParams(Topology topology) {
    DesignParams params = kStartup;
    params.Vsat = 1;  // the data sheet's typical saturation, so that it is not flagged
    params.VF = 0.4;
    if (topology != Topology::StepDown) {
        params.Vin = 5;
        params.Vout = topology == Topology::StepUp ? 12 : -12;
    }
    return params;
}

// Ratio 1, 40 kHz, a 1000 mA peak in an L of exactly L(min), Rsc 0.3 Ohm, both ends alike:
// nothing to flag but the information that every design gets.
AsBuilt Quiet(const DesignParams& params) {
    OperatingPoint point{};
    point.Vin = params.Vin;
    point.regulates = true;
    point.Freq = 40;
    point.Ton = 12.5;
    point.Toff = 12.5;
    point.ratio = 1;
    point.duty = 0.5;
    point.Ipk = 1000;
    point.Lmin = 60;
    point.COmin = 300;
    point.onTimePeak = 1000;
    point.switchPeak = 1000;
    point.diodeVoltage = 20;
    point.switchVoltage = 20.4;
    point.diodeAverage = 500;
    point.chipSupply = params.Vin;
    point.chipPower = 0.1;
    point.rscPower = 0.1;
    AsBuilt built{};
    built.parts = {500, 60, 300, 0.25, 10, 30};
    built.range = {params.Vin, params.Vin, params.Io};
    built.limitLow = 1000;
    built.limitHigh = 1400;
    built.Vout = params.Vout;
    built.atVinMin = point;
    built.atVinMax = point;
    return built;
}

// The value `ulps` doubles above (below, for a negative count) `value`: rounding noise.
double Noisy(double value, int ulps) {
    for (int i = 0; i < std::abs(ulps); ++i) value = std::nextafter(value, ulps > 0 ? 1e300 : 0.0);
    return value;
}

class AdviseThresholds : public testing::TestWithParam<Threshold> {};

TEST_P(AdviseThresholds, FlagsOnlyBeyondTheLimit) {
    DesignParams params = BaseParams(GetParam().topology);
    AsBuilt built = Quiet(params);
    GetParam().change(params, built);
    const auto advice = Advise(GetParam().topology, params, built);
    EXPECT_EQ(SeverityOf(advice, GetParam().code), GetParam().expected);
}

using T = Topology;
using D = DesignParams;
using B = AsBuilt;
constexpr auto kE = Severity::Error;
constexpr auto kW = Severity::Warning;
constexpr auto kI = Severity::Information;
constexpr auto kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviseThresholds,
    testing::Values(
        Threshold{"SwitchCurrentAtLimit", T::StepUp, [](D&, B& b) { b.atVinMax.switchPeak = 1500; },
                  "switch-current", kNone},
        Threshold{"SwitchCurrentAtLimitWithRoundingNoise", T::StepUp,
                  [](D&, B& b) { b.atVinMax.switchPeak = Noisy(1500, 4); }, "switch-current",
                  kNone},
        Threshold{"SwitchCurrentAboveAtVinMax", T::StepUp,
                  [](D&, B& b) { b.atVinMax.switchPeak = 1501; }, "switch-current", kE},
        Threshold{"SaturationSpecifiedAt1A", T::StepUp,
                  [](D&, B& b) { b.atVinMax.switchPeak = 1000; }, "saturation-at-high-current",
                  kNone},
        Threshold{"SaturationAbove1A", T::StepUp, [](D&, B& b) { b.atVinMin.switchPeak = 1001; },
                  "saturation-at-high-current", kI},
        Threshold{"SenseLimitAt", T::StepUp, [](D&, B& b) { b.limitHigh = 1500; },
                  "current-limit-high", kNone},
        Threshold{"SenseLimitAbove", T::StepUp, [](D&, B& b) { b.limitHigh = 1501; },
                  "current-limit-high", kW},
        Threshold{"LowSenseLimitAtThePeak", T::StepDown, [](D&, B& b) { b.limitLow = 1000; },
                  "current-limit-low", kNone},
        Threshold{"LowSenseLimitBelowThePeak", T::StepDown, [](D&, B& b) { b.limitLow = 999; },
                  "current-limit-low", kW},
        Threshold{"FrequencyAt", T::StepDown, [](D&, B& b) { b.atVinMin.Freq = 100; },
                  "frequency-high", kNone},
        Threshold{"FrequencyAtWithRoundingNoise", T::StepDown,
                  [](D&, B& b) { b.atVinMin.Freq = Noisy(100, 2); }, "frequency-high", kNone},
        Threshold{"FrequencyAbove", T::StepDown, [](D&, B& b) { b.atVinMin.Freq = 100.01; },
                  "frequency-high", kE},
        Threshold{"FrequencyBelowAtVinMax", T::StepDown,
                  [](D&, B& b) { b.atVinMax.Freq = 0.099; }, "frequency-low", kW},
        Threshold{"FrequencyLowestAllowed", T::StepDown, [](D&, B& b) { b.atVinMax.Freq = 0.1; },
                  "frequency-low", kNone},
        Threshold{"RatioGuaranteed", T::StepUp, [](D&, B& b) { b.atVinMin.ratio = 5.2; },
                  "duty-ratio", kNone},
        Threshold{"RatioAboveGuaranteed", T::StepUp, [](D&, B& b) { b.atVinMin.ratio = 5.3; },
                  "duty-ratio", kW},
        Threshold{"RatioAtMaximumWithRoundingNoise", T::StepDown,
                  [](D&, B& b) { b.atVinMin.ratio = Noisy(7.5, 3); }, "duty-ratio", kW},
        Threshold{"RatioAboveMaximum", T::StepUp, [](D&, B& b) { b.atVinMin.ratio = 7.6; },
                  "duty-ratio", kE},
        Threshold{"NoOffTime", T::StepDown, [](D&, B& b) { b.atVinMin.regulates = false; },
                  "no-duty-cycle", kE},
        Threshold{"StepUpInputReachesTheOutputAtVinMax", T::StepUp,
                  [](D&, B& b) { b.atVinMax.regulates = false; }, "no-duty-cycle", kE},
        Threshold{"SupplyAt40", T::StepDown, [](D&, B& b) { b.range.vinMax = 40; },
                  "supply-voltage", kNone},
        Threshold{"SupplyAbove40", T::StepDown, [](D&, B& b) { b.range.vinMax = 40.5; },
                  "supply-voltage", kE},
        Threshold{"SupplyBelow3", T::StepDown, [](D&, B& b) { b.range.vinMin = 2.9; },
                  "supply-voltage", kE},
        Threshold{"InverterAcrossChipAt40", T::Inverter,
                  [](D&, B& b) { b.atVinMax.chipSupply = 40; }, "inverter-supply", kNone},
        Threshold{"InverterAcrossChipAbove40", T::Inverter,
                  [](D&, B& b) { b.atVinMax.chipSupply = 40.5; }, "inverter-supply", kE},
        Threshold{"SwitchVoltageAt", T::StepUp, [](D&, B& b) { b.atVinMax.switchVoltage = 40; },
                  "switch-voltage", kNone},
        Threshold{"SwitchVoltageAbove", T::StepDown,
                  [](D&, B& b) { b.atVinMax.switchVoltage = 40.1; }, "switch-voltage", kE},
        Threshold{"DiodeVoltageAbove", T::StepUp, [](D&, B& b) { b.atVinMin.diodeVoltage = 40.5; },
                  "diode-voltage", kE},
        Threshold{"DiodeCurrentAt", T::StepDown, [](D&, B& b) { b.atVinMax.diodeAverage = 1000; },
                  "diode-current", kNone},
        Threshold{"DiodeCurrentAboveAtVinMax", T::StepDown,
                  [](D&, B& b) { b.atVinMax.diodeAverage = 1001; }, "diode-current", kE},
        Threshold{"DiodeDropTypical", T::StepUp, [](D& p, B&) { p.VF = 0.4; }, "diode-drop",
                  kNone},
        Threshold{"DiodeDropBelowTypical", T::StepUp, [](D& p, B&) { p.VF = 0.39; }, "diode-drop",
                  kI},
        Threshold{"PackageQuiet", T::StepUp, [](D&, B& b) { b.atVinMax.chipPower = 0.4; },
                  "package-dissipation", kI},
        Threshold{"PackageNearSoic", T::StepUp, [](D&, B& b) { b.atVinMax.chipPower = 0.41; },
                  "package-dissipation", kW},
        Threshold{"PackageAboveSoic", T::StepUp, [](D&, B& b) { b.atVinMax.chipPower = 0.64; },
                  "package-dissipation", kE},
        Threshold{"PackageAboveDip", T::StepUp, [](D&, B& b) { b.atVinMin.chipPower = 0.71; },
                  "package-dissipation", kE},
        Threshold{"RscDissipationWithinRating", T::StepUp,
                  [](D&, B& b) { b.atVinMax.rscPower = 0.25; }, "rsc-dissipation", kI},
        Threshold{"RscDissipationAboveRating", T::StepUp,
                  [](D&, B& b) { b.atVinMax.rscPower = 0.26; }, "rsc-dissipation", kW},
        Threshold{"InductorAtMinimum", T::StepUp, [](D&, B& b) { b.parts.L = 60; },
                  "inductor-below-minimum", kNone},
        Threshold{"InductorBelowMinimum", T::StepUp, [](D&, B& b) { b.parts.L = 56; },
                  "inductor-below-minimum", kE},
        Threshold{"StepDownInductorAboveMinimum", T::StepDown, [](D&, B& b) { b.parts.L = 68; },
                  "inductor-continuous", kI},
        Threshold{"StepUpInductorAboveMinimum", T::StepUp, [](D&, B& b) { b.parts.L = 68; },
                  "inductor-continuous", kNone},
        Threshold{"CapacitorAtMinimum", T::Inverter, [](D&, B& b) { b.parts.CO = 300; },
                  "capacitor-below-minimum", kNone},
        Threshold{"CapacitorBelowMinimum", T::Inverter, [](D&, B& b) { b.parts.CO = 220; },
                  "capacitor-below-minimum", kE},
        Threshold{"StepDownVsatTypical", T::StepDown, [](D& p, B&) { p.Vsat = 1.0; },
                  "vsat-optimistic", kNone},
        Threshold{"StepDownVsatBelowTypical", T::StepDown, [](D& p, B&) { p.Vsat = 0.99; },
                  "vsat-optimistic", kW},
        Threshold{"StepUpVsatForcedBeta", T::StepUp, [](D& p, B&) { p.Vsat = 0.45; },
                  "vsat-optimistic", kNone},
        Threshold{"StepUpVsatBelowForcedBeta", T::StepUp, [](D& p, B&) { p.Vsat = 0.44; },
                  "vsat-optimistic", kI},
        Threshold{"HardSaturation", T::StepUp,
                  [](D& p, B& b) { p.Vsat = 0.5; b.atVinMin.Ipk = 300; b.atVinMin.Freq = 30; },
                  "hard-saturation", kW},
        Threshold{"HardSaturationAbove300mA", T::StepUp,
                  [](D& p, B& b) { p.Vsat = 0.5; b.atVinMin.Ipk = 301; }, "hard-saturation",
                  kNone},
        Threshold{"HardSaturationBelow30kHz", T::Inverter,
                  [](D& p, B& b) { p.Vsat = 0.5; b.atVinMin.Ipk = 300; b.atVinMin.Freq = 29; },
                  "hard-saturation", kNone},
        Threshold{"HardSaturationNotInTheStepDown", T::StepDown,
                  [](D& p, B& b) { p.Vsat = 0.5; b.atVinMin.Ipk = 300; }, "hard-saturation",
                  kNone},
        // 400 nA through R2: 0.4 mV per kOhm against 1 % of 5 V, 50 mV.
        Threshold{"FeedbackBiasAtOnePercent", T::StepDown, [](D&, B& b) { b.parts.R2 = 125; },
                  "feedback-bias", kNone},
        Threshold{"FeedbackBiasAboveOnePercent", T::StepDown, [](D&, B& b) { b.parts.R2 = 126; },
                  "feedback-bias", kW},
        Threshold{"OutputAtTheReference", T::StepDown, [](D& p, B&) { p.Vout = 1.25; },
                  "output-below-reference", kE},
        Threshold{"OutputAboveTheReference", T::Inverter, [](D& p, B&) { p.Vout = -1.26; },
                  "output-below-reference", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Advise, ChecksNameTheInputVoltageWhereTheyFail) {
    const DesignParams params = BaseParams(Topology::StepDown);
    AsBuilt built = Quiet(params);
    built.range.vinMax = 30;
    built.atVinMax.Vin = 30;
    built.atVinMax.switchPeak = 1600;
    built.atVinMax.diodeAverage = 1061;
    built.atVinMin.chipPower = 0.64;
    const auto advice = Advise(Topology::StepDown, params, built);
    for (const auto& [code, words] :
         {std::pair<std::string_view, std::string_view>{"switch-current", "1600 mA at Vin 30.00 V"},
          {"diode-current", "1061 mA on average at Vin 30.00 V"},
          {"package-dissipation", "0.64 W at Vin 10.00 V, above the SOIC-8's 0.50 W"}}) {
        const Advice* found = Find(advice, code);
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->severity, Severity::Error) << code;
        EXPECT_NE(found->message.find(words), std::string::npos) << found->message;
    }
}

TEST(Advise, AnUpperBoundIsPrintedWithTwoSignificantDigitsRoundedDown) {
    // ESR below Vrip / Ipk: 10 mV over 6000 mA is 0.001666... Ohm.
    DesignParams params = BaseParams(Topology::StepDown);
    params.Vrip = 10;
    AsBuilt built = Quiet(params);
    built.atVinMin.Ipk = 6000;
    const auto advice = Advise(Topology::StepDown, params, built);
    const Advice* esr = Find(advice, "capacitor-esr");
    ASSERT_NE(esr, nullptr);
    EXPECT_NE(esr->message.find("= 0.0016 Ohm"), std::string::npos) << esr->message;
}

struct EfficiencyCase {
    Topology topology;
    DesignParams params;
    const char* percent;
};

TEST(Advise, EfficiencyBoundMatchesTheDataSheetCircuits) {
    // The data sheet's step-up (12 V to 28 V), step-down (25 V to 5 V) and inverter (5 V to
    // -12 V) with their transistors' saturation and a 0.4 V Schottky drop.
    const std::vector<EfficiencyCase> cases{
        {Topology::StepUp, {12, 28, 100, 0.4, 0.45, 1500, 175, 2.2}, "96 %"},
        {Topology::StepDown, {25, 5, 100, 0.4, 1.0, 470, 500, 1.2}, "90 %"},
        {Topology::Inverter, {5, -12, 100, 0.4, 1.0, 1500, 100, 0.953}, "77 %"},
    };
    for (const EfficiencyCase& c : cases) {
        const auto advice = AdviceOn(c.topology, c.params);
        const Advice* bound = Find(advice, "efficiency-bound");
        ASSERT_NE(bound, nullptr);
        EXPECT_NE(bound->message.find(c.percent), std::string::npos) << bound->message;
        EXPECT_NE(bound->message.find("upper bound"), std::string::npos);
    }
}

TEST(Advise, EveryCodeIsKebabCaseAndEveryMessageOneSentence) {
    DesignParams params{3, -35, 10, 1, 1, 100, 3000, 0.1};
    const auto advice = AdviceOn(Topology::Inverter, params, 40.0);
    EXPECT_TRUE(HasSeverity(advice, Severity::Error));
    for (const Advice& a : advice) {
        EXPECT_FALSE(a.code.empty());
        EXPECT_TRUE(std::all_of(a.code.begin(), a.code.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || c == '-';
        })) << a.code;
        ASSERT_FALSE(a.message.empty());
        EXPECT_EQ(a.message.back(), '.') << a.message;
        EXPECT_EQ(a.message.find(". "), std::string::npos) << a.message;
        EXPECT_EQ(a.message.find("inf"), std::string::npos) << a.message;
    }
}

}  // namespace
}  // namespace corvalen

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "advice.h"
#include "design.h"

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

TEST(Advise, StepDownAtStartUpTextsRaisesNothingAndExplainsItsResults) {
    const auto advice = Advise(Topology::StepDown, kStartup, DesignStepDown(kStartup), {});
    for (const Advice& a : advice) {
        EXPECT_EQ(a.severity, Severity::Information) << a.code << ": " << a.message;
    }
    const Advice* limit = Find(advice, "current-limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_NE(limit->message.find("833 and 1167 mA"), std::string::npos) << limit->message;
    EXPECT_EQ(limit->fields, std::vector{ResultField::Rsc});
    const Advice* margin = Find(advice, "capacitor-margin");
    ASSERT_NE(margin, nullptr);
    EXPECT_NE(margin->message.find("28.78 uF"), std::string::npos) << margin->message;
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
    const auto advice = Advise(Topology::StepUp, params, DesignStepUp(params), {});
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

// A design whose results are set directly, so each check meets its limit exactly.
struct Threshold {
    const char* name;
    Topology topology;
    std::function<void(DesignParams&, DesignResults&)> change;
    std::optional<double> vinMax;
    std::string_view code;
    std::optional<Severity> expected;
};

DesignResults Quiet() {
    // Ratio 1, 40 kHz, Ipk 1000 mA, Rsc 0.3 Ohm: nothing to flag.
    return {40, 12.5, 12.5, 60, 300, 0.3, 30, 1000};
}

void SetRatio(DesignResults& r, double ratio) {
    r.Ton = 12.5;
    r.Toff = 12.5 / ratio;
}

// The window's step-down, and 5 V to 12 V or -12 V for the others.
DesignParams BaseParams(Topology topology) {
    DesignParams params = kStartup;
    if (topology != Topology::StepDown) {
        params.Vin = 5;
        params.Vout = topology == Topology::StepUp ? 12 : -12;
    }
    return params;
}

class AdviseThresholds : public testing::TestWithParam<Threshold> {};

TEST_P(AdviseThresholds, FlagsOnlyBeyondTheLimit) {
    DesignParams params = BaseParams(GetParam().topology);
    DesignResults results = Quiet();
    GetParam().change(params, results);
    const auto advice = Advise(GetParam().topology, params, results, GetParam().vinMax);
    EXPECT_EQ(SeverityOf(advice, GetParam().code), GetParam().expected);
}

using T = Topology;
using D = DesignParams;
using R = DesignResults;
constexpr auto E = Severity::Error;
constexpr auto W = Severity::Warning;
constexpr auto I = Severity::Information;

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviseThresholds,
    testing::Values(
        Threshold{"SwitchCurrentAtLimit", T::StepUp, [](D&, R& r) { r.Ipk = 1500; r.Rsc = 0.2; },
                  {}, "switch-current", std::nullopt},
        Threshold{"SwitchCurrentAbove", T::StepUp, [](D&, R& r) { r.Ipk = 1501; }, {},
                  "switch-current", E},
        Threshold{"SenseLimitAt", T::StepUp, [](D&, R& r) { r.Rsc = 350.0 / 1500; }, {},
                  "current-limit-high", std::nullopt},
        Threshold{"SenseLimitAbove", T::StepUp, [](D&, R& r) { r.Rsc = 0.23; }, {},
                  "current-limit-high", W},
        Threshold{"FrequencyAt", T::StepDown, [](D&, R& r) { r.Freq = 100; }, {},
                  "frequency-high", std::nullopt},
        Threshold{"FrequencyAbove", T::StepDown, [](D&, R& r) { r.Freq = 100.01; }, {},
                  "frequency-high", E},
        Threshold{"FrequencyBelow", T::StepDown, [](D&, R& r) { r.Freq = 0.099; }, {},
                  "frequency-low", W},
        Threshold{"FrequencyLowestAllowed", T::StepDown, [](D&, R& r) { r.Freq = 0.1; }, {},
                  "frequency-low", std::nullopt},
        Threshold{"RatioGuaranteed", T::StepUp, [](D&, R& r) { SetRatio(r, 5.2); }, {},
                  "duty-ratio", std::nullopt},
        Threshold{"RatioAboveGuaranteed", T::StepUp, [](D&, R& r) { SetRatio(r, 5.3); }, {},
                  "duty-ratio", W},
        Threshold{"RatioAboveMaximum", T::StepUp, [](D&, R& r) { SetRatio(r, 7.6); }, {},
                  "duty-ratio", E},
        Threshold{"NoOffTime", T::StepDown, [](D&, R& r) { r.Toff = 0; }, {}, "no-duty-cycle",
                  E},
        Threshold{"StepUpWithoutDiodeDrop", T::StepUp,
                  [](D& p, R&) { p.Vin = 5; p.Vout = 5; p.VF = 0; }, {}, "no-duty-cycle", E},
        Threshold{"SupplyAt40", T::StepDown, [](D&, R&) {}, 40.0, "supply-voltage", std::nullopt},
        Threshold{"SupplyAbove40", T::StepDown, [](D&, R&) {}, 40.5, "supply-voltage", E},
        Threshold{"SupplyBelow3", T::StepDown, [](D& p, R&) { p.Vin = 2.9; }, {},
                  "supply-voltage", E},
        Threshold{"VinMaxBelowVinUsesVin", T::StepDown, [](D& p, R&) { p.Vin = 41; }, 12.0,
                  "supply-voltage", E},
        Threshold{"InverterAcrossChipAt40", T::Inverter,
                  [](D& p, R&) { p.Vin = 5; p.Vout = -30; }, 10.0, "inverter-supply",
                  std::nullopt},
        Threshold{"InverterAcrossChipAbove40", T::Inverter, [](D& p, R&) { p.Vout = -30; }, 10.5,
                  "inverter-supply", E},
        Threshold{"InverterSwitchVoltage", T::Inverter, [](D& p, R&) { p.Vout = -30; }, 9.5,
                  "switch-voltage", E},
        Threshold{"StepUpSwitchVoltageAt", T::StepUp, [](D& p, R&) { p.Vout = 39.3; }, {},
                  "switch-voltage", std::nullopt},
        Threshold{"StepUpSwitchVoltageAbove", T::StepUp, [](D& p, R&) { p.Vout = 39.4; }, {},
                  "switch-voltage", E},
        Threshold{"StepDownSwitchVoltageAtVinMax", T::StepDown, [](D&, R&) {}, 39.5,
                  "switch-voltage", E},
        Threshold{"StepDownSwitchVoltageWithoutVinMax", T::StepDown, [](D& p, R&) { p.Vin = 35; },
                  {}, "switch-voltage", std::nullopt},
        Threshold{"DiodeVoltageStepUp", T::StepUp, [](D& p, R&) { p.Vout = 40.5; p.VF = 0; }, {},
                  "diode-voltage", E},
        Threshold{"DiodeCurrentStepUpAt", T::StepUp, [](D& p, R&) { p.Io = 1000; }, {},
                  "diode-current", std::nullopt},
        Threshold{"DiodeCurrentStepUpAbove", T::StepUp, [](D& p, R&) { p.Io = 1001; }, {},
                  "diode-current", E},
        // The step-down's diode conducts for Toff only: half the time here.
        Threshold{"DiodeCurrentStepDownHalfTime", T::StepDown, [](D& p, R&) { p.Io = 2000; }, {},
                  "diode-current", std::nullopt},
        Threshold{"DiodeCurrentStepDownAbove", T::StepDown,
                  [](D& p, R& r) { p.Io = 2000; SetRatio(r, 0.9); }, {}, "diode-current", E},
        // Vsat 1 V, duty 0.5: 0.25 W per A of peak current, plus 0.02 W for the supply at 5 V.
        Threshold{"PackageQuiet", T::StepUp, [](D& p, R&) { p.Vsat = 1; }, {},
                  "package-dissipation", I},
        Threshold{"PackageNearSoic", T::StepUp, [](D& p, R& r) { p.Vsat = 1; r.Ipk = 1600; }, {},
                  "package-dissipation", W},
        Threshold{"PackageAboveSoic", T::StepUp, [](D& p, R& r) { p.Vsat = 1; r.Ipk = 2000; },
                  {}, "package-dissipation", W},
        Threshold{"PackageAboveDip", T::StepUp, [](D& p, R& r) { p.Vsat = 1; r.Ipk = 2800; }, {},
                  "package-dissipation", E},
        // (Ipk/1000)^2 Rsc D / 3 with D = 0.5: 1.5 A and 0.3 Ohm give 0.1125 W.
        Threshold{"RscDissipationWithinRating", T::StepUp, [](D&, R& r) { r.Ipk = 1500; }, {},
                  "rsc-dissipation", I},
        Threshold{"RscDissipationAboveRating", T::StepUp,
                  [](D&, R& r) { r.Ipk = 1500; r.Rsc = 0.7; }, {}, "rsc-dissipation", W}),
    [](const auto& info) { return std::string(info.param.name); });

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
        const auto advice = Advise(c.topology, c.params, DesignFor(c.topology, c.params), {});
        const Advice* bound = Find(advice, "efficiency-bound");
        ASSERT_NE(bound, nullptr);
        EXPECT_NE(bound->message.find(c.percent), std::string::npos) << bound->message;
        EXPECT_NE(bound->message.find("upper bound"), std::string::npos);
    }
}

TEST(Advise, EveryCodeIsKebabCaseAndEveryMessageOneSentence) {
    DesignParams params{3, -35, 10, 1, 1, 100, 3000, 0.1};
    const auto advice = Advise(Topology::Inverter, params, DesignInverter(params), 45.0);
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

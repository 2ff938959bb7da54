#include "advice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <utility>

#include "number_text.h"

namespace corvalen {
namespace {

// The figures below come from the onsemi MC34063A/D data sheet (Rev. 25, 2021: Maximum Ratings,
// Electrical Characteristics, Fig. 17) unless a comment names another source.
constexpr double kSwitchCurrentMax = 1500;  // mA, switch peak current
constexpr double kSenseMin = 250;           // mV, current-limit sense threshold, minimum
constexpr double kSenseMax = 350;           // mV, maximum; Rsc = 300 mV / Ipk uses the typical
constexpr double kFrequencyMax = 100;       // kHz, "frequency operation to 100 kHz"
constexpr double kFrequencyMin = 0.1;       // kHz, Fairchild MC34063A: 100 Hz to 100 kHz
// Ton/Toff cannot exceed the oscillator's discharge-to-charge current ratio: 5.2 guaranteed,
// 7.5 at most (Idischg/Ichg); onsemi NCP3063 note 11 asks for the guaranteed one.
constexpr double kRatioGuaranteed = 5.2;
constexpr double kRatioMax = 7.5;
constexpr double kSupplyMin = 3;          // V, VCC
constexpr double kSupplyMax = 40;         // V, VCC
constexpr double kSwitchVoltageMax = 40;  // V, switch collector and emitter
// 1N5819 (onsemi 1N5817/D): 40 V reverse voltage, 1 A average forward current.
constexpr double kDiodeVoltageMax = 40;    // V
constexpr double kDiodeCurrentMax = 1000;  // mA
// Package dissipation at the MC34063A's highest ambient temperature: (TJ - TA) / RthJA.
constexpr double kJunctionMax = 150;                                       // degC
constexpr double kAmbientMax = 70;                                         // degC
constexpr double kThetaDip = 115;                                          // degC/W, PDIP-8
constexpr double kThetaSoic = 160;                                         // degC/W, SOIC-8
constexpr double kDipRating = (kJunctionMax - kAmbientMax) / kThetaDip;    // 0.70 W
constexpr double kSoicRating = (kJunctionMax - kAmbientMax) / kThetaSoic;  // 0.50 W
constexpr double kNearRating = 0.8;  // a dissipation above 80 % of a rating leaves little margin
constexpr double kSupplyCurrent = 0.004;  // A, ICC
// A 1206 chip resistor's rating (0805: 0.125 W); the usual package for Rsc.
constexpr double kRscRating = 0.25;  // W

// The parts joined, in one allocation.
std::string Text(std::initializer_list<std::string_view> parts) {
    std::string text;
    text.reserve(std::accumulate(
        parts.begin(), parts.end(), std::size_t{0},
        [](std::size_t size, std::string_view part) { return size + part.size(); }));
    for (const std::string_view part : parts) text += part;
    return text;
}

// The quantities that several checks share.
struct Stress {
    double vinMax;     // V
    double outputAbs;  // V, |Vout|
    double duty;       // Ton / (Ton + Toff), 1 when there is no off-time
    double ratio;      // Ton / Toff, infinite when there is no off-time
    bool hasOffTime;
};

Stress StressOf(const DesignParams& params, const DesignResults& results,
                std::optional<double> vinMax) {
    Stress stress{};
    stress.vinMax = std::max(params.Vin, vinMax.value_or(params.Vin));
    stress.outputAbs = std::fabs(params.Vout);
    stress.hasOffTime = results.Toff > 0 && std::isfinite(results.Toff);
    stress.duty = stress.hasOffTime ? results.Ton / (results.Ton + results.Toff) : 1.0;
    stress.ratio = stress.hasOffTime ? results.Ton / results.Toff : HUGE_VAL;
    return stress;
}

class Advisor {
  public:
    Advisor(Topology topology, const DesignParams& params, const DesignResults& results,
            std::optional<double> vinMax)
        : topology_(topology), p_(params), r_(results), s_(StressOf(params, results, vinMax)) {}

    std::vector<Advice> Run() {
        constexpr std::size_t kMostAdvice = 16;
        advice_.reserve(kMostAdvice);
        CheckDutyCycle();
        CheckSupply();
        CheckSwitchVoltage();
        CheckSwitchCurrent();
        CheckFrequency();
        CheckDiode();
        CheckPackage();
        CheckSenseResistor();
        InformOutput();
        return std::move(advice_);
    }

  private:
    using Words = std::initializer_list<std::string_view>;

    void Add(Severity severity, std::string_view code, Words message,
             std::initializer_list<ResultField> fields = {}) {
        // After every piece of the same or a graver severity: errors first, each group in the
        // order of the checks.
        const auto place =
            std::upper_bound(advice_.begin(), advice_.end(), severity,
                             [](Severity s, const Advice& a) { return s < a.severity; });
        advice_.insert(place, Advice{severity, code, Text(message), fields});
    }

    void CheckDutyCycle() {
        const bool stepDownTooHigh = topology_ == Topology::StepDown && p_.Vout >= p_.Vin - p_.Vsat;
        const bool stepUpTooLow = topology_ == Topology::StepUp && p_.Vout + p_.VF <= p_.Vin;
        if (stepDownTooHigh || stepUpTooLow || !s_.hasOffTime) {
            Add(Severity::Error, "no-duty-cycle",
                {"No duty cycle gives ", FixedText(p_.Vout, 2), " V from ", FixedText(p_.Vin, 2),
                 " V at Vin(min): the switch would need no off-time."},
                {ResultField::Ton, ResultField::Toff});
            return;
        }
        if (s_.ratio > kRatioMax) {
            Add(Severity::Error, "duty-ratio",
                {"Ton/Toff is ", FixedText(s_.ratio, 2),
                 ", above the oscillator's maximum of 7.5: the converter cannot regulate at ",
                 "Vin(min)."},
                {ResultField::Ton, ResultField::Toff});
        } else if (s_.ratio > kRatioGuaranteed) {
            Add(Severity::Warning, "duty-ratio",
                {"Ton/Toff is ", FixedText(s_.ratio, 2),
                 ", above the oscillator's guaranteed ratio of 5.2: the converter may not ",
                 "regulate at Vin(min)."},
                {ResultField::Ton, ResultField::Toff});
        }
    }

    void CheckSupply() {
        if (p_.Vin < kSupplyMin || s_.vinMax > kSupplyMax) {
            const double outside = p_.Vin < kSupplyMin ? p_.Vin : s_.vinMax;
            Add(Severity::Error, "supply-voltage",
                {"The supply of ", FixedText(outside, 2),
                 " V lies outside the MC34063's 3 to 40 V range."});
        }
        // The inverter's chip has its ground pin on the negative output.
        const double acrossChip = s_.vinMax + s_.outputAbs;
        if (topology_ == Topology::Inverter && acrossChip > kSupplyMax) {
            Add(Severity::Error, "inverter-supply",
                {"The chip's ground sits at Vout, so Vin(max) + |Vout| = ",
                 FixedText(acrossChip, 2), " V lies across it, above its 40 V rating."});
        }
    }

    // The diode's reverse voltage; the switch blocks that and the diode's forward drop when off.
    [[nodiscard]] double SwitchVoltage() const { return DiodeVoltage() + p_.VF; }
    [[nodiscard]] double DiodeVoltage() const {
        switch (topology_) {
            case Topology::StepDown:
                return s_.vinMax;
            case Topology::StepUp:
                return p_.Vout;
            case Topology::Inverter:
                break;
        }
        return s_.vinMax + s_.outputAbs;
    }

    void CheckSwitchVoltage() {
        const double voltage = SwitchVoltage();
        if (voltage > kSwitchVoltageMax) {
            Add(Severity::Error, "switch-voltage",
                {"The switch blocks ", FixedText(voltage, 2),
                 " V when off, above its 40 V rating."});
        }
    }

    void CheckSwitchCurrent() {
        if (r_.Ipk > kSwitchCurrentMax) {
            Add(Severity::Error, "switch-current",
                {"The switch peak current of ", FixedText(r_.Ipk, 0),
                 " mA is above the MC34063's 1.5 A rating: add an external transistor (the data ",
                 "sheet's circuits for a peak above 1.5 A) or reduce Iout."},
                {ResultField::Rsc});
        }
        if (!(r_.Rsc > 0)) return;
        const double highestLimit = kSenseMax / r_.Rsc;
        if (highestLimit > kSwitchCurrentMax) {
            Add(Severity::Warning, "current-limit-high",
                {"With a 350 mV sense threshold the current limit is ", FixedText(highestLimit, 0),
                 " mA, above the switch's 1.5 A rating."},
                {ResultField::Rsc});
        }
        Add(Severity::Information, "current-limit",
            {"The current limit trips between ", FixedText(kSenseMin / r_.Rsc, 0), " and ",
             FixedText(highestLimit, 0), " mA (250/Rsc to 350/Rsc), for a peak of ",
             FixedText(r_.Ipk, 0), " mA."},
            {ResultField::Rsc});
    }

    void CheckFrequency() {
        if (r_.Freq > kFrequencyMax) {
            Add(Severity::Error, "frequency-high",
                {"The switching frequency of ", FixedText(r_.Freq, 2),
                 " kHz is above the MC34063's 100 kHz limit."},
                {ResultField::Freq});
        } else if (r_.Freq < kFrequencyMin) {
            Add(Severity::Warning, "frequency-low",
                {"The switching frequency of ", FixedText(r_.Freq, 2),
                 " kHz is below the 100 Hz lower end of the oscillator's range."},
                {ResultField::Freq});
        }
    }

    void CheckDiode() {
        const double reverse = DiodeVoltage();
        if (reverse > kDiodeVoltageMax) {
            Add(Severity::Error, "diode-voltage",
                {"The 1N5819 diode must block ", FixedText(reverse, 2),
                 " V, above its 40 V rating."});
        }
        // The step-down's diode conducts only while the switch is off.
        const double average = topology_ == Topology::StepDown ? p_.Io * (1 - s_.duty) : p_.Io;
        if (average > kDiodeCurrentMax) {
            Add(Severity::Error, "diode-current",
                {"The 1N5819 diode carries ", FixedText(average, 0),
                 " mA on average, above its 1 A rating."});
        }
    }

    void CheckPackage() {
        // The switch's on-state loss at half the peak current, plus the chip's own supply.
        const double watts = p_.Vsat * (r_.Ipk / 2000) * s_.duty + s_.vinMax * kSupplyCurrent;
        const std::string shown = FixedText(watts, 2);
        const std::string_view figures =
            " W; at 70 degC the DIP-8 takes 0.70 W and the SOIC-8 0.50 W";
        const std::string_view start = "The chip dissipates about ";
        if (watts > kDipRating) {
            Add(Severity::Error, "package-dissipation",
                {start, shown, figures, ": both are exceeded."});
        } else if (watts > kSoicRating) {
            Add(Severity::Warning, "package-dissipation",
                {start, shown, figures, ": only the DIP-8 carries it."});
        } else if (watts > kNearRating * kSoicRating) {
            Add(Severity::Warning, "package-dissipation",
                {start, shown, figures, ": the SOIC-8 is within 20 % of its rating."});
        } else {
            Add(Severity::Information, "package-dissipation", {start, shown, figures, "."});
        }
    }

    void CheckSenseResistor() {
        if (!(r_.Rsc > 0)) return;
        const double amps = r_.Ipk / 1000;
        const double watts = amps * amps * r_.Rsc * s_.duty / 3;
        const std::string shown = FixedText(watts, 3);
        const std::string atLimit = FixedText(0.09 / r_.Rsc, 3);
        if (watts > kRscRating) {
            Add(Severity::Warning, "rsc-dissipation",
                {"Rsc dissipates about ", shown, " W, and up to ", atLimit,
                 " W held at the current limit: more than a 1206 chip resistor's 0.25 W; use a ",
                 "larger part or several in parallel."},
                {ResultField::Rsc});
        } else {
            Add(Severity::Information, "rsc-dissipation",
                {"Rsc dissipates about ", shown, " W, and up to ", atLimit,
                 " W held at the current limit."},
                {ResultField::Rsc});
        }
    }

    [[nodiscard]] double EfficiencyBound() const {
        switch (topology_) {
            case Topology::StepDown:
                return p_.Vout * (p_.Vin - p_.Vsat + p_.VF) / (p_.Vin * (p_.Vout + p_.VF));
            case Topology::StepUp:
                return p_.Vout * (p_.Vin - p_.Vsat) / (p_.Vin * (p_.Vout + p_.VF - p_.Vsat));
            case Topology::Inverter:
                break;
        }
        return s_.outputAbs * (p_.Vin - p_.Vsat) / (p_.Vin * (s_.outputAbs + p_.VF));
    }

    void InformOutput() {
        if (r_.Rsc > 0) {
            Add(Severity::Information, "inductor-minimum",
                {"L is a minimum: choose an inductor that does not saturate below ",
                 FixedText(kSenseMax / r_.Rsc, 0), " mA (350/Rsc)."},
                {ResultField::L});
        }
        if (r_.Ipk > 0) {
            Add(Severity::Information, "capacitor-esr",
                {"The output capacitor's ESR must stay below Vrip/Ipk = ",
                 FixedText(p_.Vrip / r_.Ipk, 3), " Ohm."},
                {ResultField::CO});
        }
        if (topology_ == Topology::StepDown) {
            Add(Severity::Information, "capacitor-margin",
                {"CO already carries a factor of 10 over the usual ripple formula ",
                 "Ipk(Ton + Toff)/(8 Vrip), which gives ", FixedText(r_.CO / 10, 2),
                 " uF, to allow for ESR and layout."},
                {ResultField::CO});
        }
        Add(Severity::Information, "efficiency-bound",
            {"Efficiency is at most ", FixedText(100 * EfficiencyBound(), 0),
             " %, an upper bound from the switch and diode drops alone."});
    }

    Topology topology_;
    const DesignParams& p_;
    const DesignResults& r_;
    Stress s_;
    std::vector<Advice> advice_;
};

}  // namespace

std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Information:
            break;
    }
    return "information";
}

std::vector<Advice> Advise(Topology topology, const DesignParams& params,
                           const DesignResults& results, std::optional<double> vinMax) {
    return Advisor(topology, params, results, vinMax).Run();
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Implements advice.h: the advice on a design: its severities and the checks that give it.
#include "core/review/advice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/efficiency_bound.h"
#include "core/converter/chip_figures.h"
#include "core/numeric/bit_cast.h"
#include "core/numeric/checked.h"
#include "core/numeric/tolerance.h"
#include "core/text/chars_text.h"
#include "core/text/percent_text.h"

namespace corvalen {
namespace {

// The figures below come from the onsemi MC34063A/D data sheet (Rev. 25, 2021: Maximum Ratings,
// Electrical Characteristics, Notes, Fig. 17) unless a comment names another source. Every
// comparison with a limit goes through Exceeds or FallsBelow, so a value at a limit is at it.
constexpr double kSaturationSpecified = 1000;  // mA, VCE(sat) is specified at 1 A
constexpr double kFrequencyMax = 100;          // kHz, "frequency operation to 100 kHz"
constexpr double kFrequencyMin = 0.1;          // kHz, Fairchild MC34063A: 100 Hz to 100 kHz
// Ton/Toff cannot exceed the oscillator's discharge-to-charge current ratio: 5.2 guaranteed,
// 7.5 at most (Idischg/Ichg); onsemi NCP3063 note 11 asks for the guaranteed one.
constexpr double kRatioGuaranteed = 5.2;
constexpr double kRatioMax = 7.5;
// fosc at CT = 1.0 nF: 24 kHz minimum, 33 typical, so Ton may reach 33/24 of CT/40.
constexpr double kOnTimeSpread = 33.0 / 24.0;
// Notes 6 and 8: a saturated switch may need 2 us to recover; it matters from about 30 kHz and
// for peaks of 300 mA or less, where the drive cannot be kept out of hard saturation.
constexpr double kHardSaturationFrequency = 30;  // kHz
constexpr double kHardSaturationPeak = 300;      // mA
// 1N5819 (onsemi 1N5817/D): 40 V reverse voltage, 1 A average forward current, 0.4 V typical
// forward drop (onsemi NCP3063, note 10).
constexpr double kDiodeVoltageMax = 40;    // V
constexpr double kDiodeCurrentMax = 1000;  // mA
constexpr double kDiodeDropTypical = 0.4;  // V
// Package dissipation at the MC34063A's highest ambient temperature: (TJ - TA) / RthJA.
constexpr double kJunctionMax = 150;                                       // degC
constexpr double kAmbientMax = 70;                                         // degC
constexpr double kThetaDip = 115;                                          // degC/W, PDIP-8
constexpr double kThetaSoic = 160;                                         // degC/W, SOIC-8
constexpr double kDipRating = (kJunctionMax - kAmbientMax) / kThetaDip;    // 0.70 W
constexpr double kSoicRating = (kJunctionMax - kAmbientMax) / kThetaSoic;  // 0.50 W
constexpr double kNearRating = 0.8;  // a dissipation above 80 % of a rating leaves little margin
// A 1206 chip resistor's rating (0805: 0.125 W); the usual package for Rsc.
constexpr double kRscRating = 0.25;  // W
// Comparator input bias current at most 400 nA: 0.4 mV per kOhm of R2, against 1 % of the
// output (derived).
constexpr double kBiasMillivoltsPerKiloohm = 0.4;
constexpr double kBiasShiftMax = 0.01;

// The limits as the messages name them, written once from the figures above and those of
// chip_figures.h, so that a message cannot name another value than the check compares with.
struct LimitTexts {
    std::string reference = ShortestText(kReferenceVoltage);                      // "1.25" V
    std::string ratioMax = ShortestText(kRatioMax);                               // "7.5"
    std::string ratioGuaranteed = ShortestText(kRatioGuaranteed);                 // "5.2"
    std::string supplyMin = ShortestText(kSupplyMin);                             // "3" V
    std::string supplyMax = ShortestText(kSupplyMax);                             // "40" V
    std::string switchVoltage = ShortestText(kSwitchVoltageMax);                  // "40" V
    std::string switchCurrent = ShortestText(kSwitchCurrentMax / 1000);           // "1.5" A
    std::string saturationSpecified = ShortestText(kSaturationSpecified / 1000);  // "1" A
    std::string senseMin = ShortestText(kSenseMin);                               // "250" mV
    std::string senseMax = ShortestText(kSenseMax);                               // "350" mV
    std::string frequencyMax = ShortestText(kFrequencyMax);                       // "100" kHz
    std::string diodeVoltage = ShortestText(kDiodeVoltageMax);                    // "40" V
    std::string diodeCurrent = ShortestText(kDiodeCurrentMax / 1000);             // "1" A
    std::string diodeDrop = ShortestText(kDiodeDropTypical);                      // "0.4" V
    std::string ambient = ShortestText(kAmbientMax);                              // "70" degC
    std::string dipRating = FixedTextNearest(kDipRating, 2);                      // "0.70" W
    std::string soicRating = FixedTextNearest(kSoicRating, 2);                    // "0.50" W
    std::string rscRating = ShortestText(kRscRating);                             // "0.25" W
};

const LimitTexts& Limits() {
    static const LimitTexts texts;
    return texts;
}

// The parts joined, in one allocation.
std::string Text(std::initializer_list<std::string_view> parts) {
    std::string text;
    text.reserve(std::accumulate(
        parts.begin(), parts.end(), std::size_t{0},
        [](std::size_t size, std::string_view part) { return size + part.size(); }));
    for (const std::string_view part : parts) text += part;
    return text;
}

std::string AtVinText(const OperatingPoint& point) {
    return " at Vin " + FixedTextNearest(point.Vin, 2) + " V";
}

// The quantities that only the messages show are computed as the design's are, in the extended
// format and stored once, so that every platform prints the same digits.
using E = Checked<Extended>;

// An upper bound with two significant digits at least and three decimals at least, cut rather
// than rounded, so that the text never exceeds the bound.
std::string SignificantDown(double value) {
    constexpr int kLeastDecimals = 3;
    constexpr int kSignificant = 2;
    // The exact digits decide where the first significant one stands, not a logarithm: the least
    // decimals hold it for most bounds, 40 for any bound a design gives, all of them for the rest.
    for (const int searched : {kLeastDecimals, 40, 1074}) {
        std::string exact = FixedTextTruncated(value, searched);
        const std::size_t first = exact.find_first_not_of("0.-");
        if (first == std::string::npos) continue;
        const std::size_t point = exact.find('.');
        int decimals = kLeastDecimals;
        if (point != std::string::npos && first > point) {
            decimals = std::max(decimals, static_cast<int>(first - point) - 1 + kSignificant);
        }
        return decimals == searched ? exact : FixedTextTruncated(value, decimals);
    }
    return FixedTextTruncated(value, kLeastDecimals);
}

class Advisor {
  public:
    Advisor(Topology topology, const DesignParams& params, const AsBuilt& built)
        : topology_(topology), p_(params), b_(built), outputAbs_(std::fabs(params.Vout)) {}

    std::vector<Advice> Run() {
        constexpr std::size_t kMostAdvice = 28;
        advice_.reserve(kMostAdvice);
        fixedTexts_.reserve(kMostAdvice);
        CheckOutput();
        CheckDutyCycle();
        CheckSupply();
        CheckSwitchVoltage();
        CheckSwitchCurrent();
        CheckFrequency();
        CheckParts();
        CheckSaturation();
        CheckDiode();
        CheckPackage();
        CheckSenseResistor();
        CheckFeedback();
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

    // A number's fixed text, written once however many messages show it: finding the digits
    // costs more than the rest of a message.
    std::string Fixed(double value, int decimals) {
        const auto bits = BitCast<std::uint64_t>(value);
        const auto known =
            std::find_if(fixedTexts_.begin(), fixedTexts_.end(), [&](const FixedTextOf& text) {
                return text.bits == bits && text.decimals == decimals;
            });
        if (known != fixedTexts_.end()) return known->text;
        return fixedTexts_
            .emplace_back(FixedTextOf{bits, decimals, FixedTextNearest(value, decimals)})
            .text;
    }

    // " at Vin 12.00 V" for either end of the range, written once: most checks name an end.
    const std::string& AtVin(const OperatingPoint& point) {
        const std::size_t end = &point == &b_.atVinMin ? 0 : 1;
        if (!atVinTexts_[end]) atVinTexts_[end] = AtVinText(point);
        return *atVinTexts_[end];
    }

    [[nodiscard]] const OperatingPoint& Highest(double OperatingPoint::*quantity) const {
        return HighestEnd(b_, quantity);
    }
    [[nodiscard]] const OperatingPoint& Lowest(double OperatingPoint::*quantity) const {
        return LowestEnd(b_, quantity);
    }

    void CheckOutput() {
        if (!Exceeds(outputAbs_, kReferenceVoltage)) {
            Add(Severity::Error, "output-below-reference",
                {"An output of ", Fixed(p_.Vout, 2),
                 " V cannot be regulated: its magnitude must exceed the ", Limits().reference,
                 " V reference."},
                {ResultField::R2});
        }
    }

    void CheckDutyCycle() {
        if (!b_.atVinMin.regulates) {
            if (topology_ == Topology::StepDown) {
                Add(Severity::Error, "no-duty-cycle",
                    {"No duty cycle gives ", Fixed(p_.Vout, 2), " V from ", Fixed(p_.Vin, 2),
                     " V at Vin(min): the switch would need no off-time."},
                    {ResultField::Ton, ResultField::Toff});
            } else {
                NoStepUpDutyCycle(b_.atVinMin, "Vin(min)");
            }
            return;
        }
        if (!b_.atVinMax.regulates) NoStepUpDutyCycle(b_.atVinMax, "Vin(max)");
        const double ratio = b_.atVinMin.ratio;
        if (Exceeds(ratio, kRatioMax)) {
            Add(Severity::Error, "duty-ratio",
                {"Ton/Toff is ", Fixed(ratio, 2), ", above the oscillator's maximum of ",
                 Limits().ratioMax, ": the converter cannot regulate at Vin(min)."},
                {ResultField::Ton, ResultField::Toff});
        } else if (Exceeds(ratio, kRatioGuaranteed)) {
            Add(Severity::Warning, "duty-ratio",
                {"Ton/Toff is ", Fixed(ratio, 2), ", above the oscillator's guaranteed ratio of ",
                 Limits().ratioGuaranteed, ": the converter may not regulate at Vin(min)."},
                {ResultField::Ton, ResultField::Toff});
        }
    }

    // Only the step-up can meet an input at or above its output: the inductor cannot be
    // charged against it.
    void NoStepUpDutyCycle(const OperatingPoint& point, std::string_view end) {
        Add(Severity::Error, "no-duty-cycle",
            {"The step-up cannot regulate ", Fixed(p_.Vout, 2), " V at ", end, " ",
             Fixed(point.Vin, 2),
             " V: the input reaches Vout + VF, so the output follows the input through the ",
             "diode."},
            {ResultField::Ton, ResultField::Toff});
    }

    void CheckSupply() {
        const double vinMin = b_.range.vinMin;
        const double vinMax = b_.range.vinMax;
        if (FallsBelow(vinMin, kSupplyMin) || Exceeds(vinMax, kSupplyMax)) {
            const double outside = FallsBelow(vinMin, kSupplyMin) ? vinMin : vinMax;
            Add(Severity::Error, "supply-voltage",
                {"The supply of ", Fixed(outside, 2), " V lies outside the MC34063's ",
                 Limits().supplyMin, " to ", Limits().supplyMax, " V range."});
        }
        // The inverter's chip has its ground pin on the negative output.
        const double acrossChip = b_.atVinMax.chipSupply;
        if (topology_ == Topology::Inverter && Exceeds(acrossChip, kSupplyMax)) {
            Add(Severity::Error, "inverter-supply",
                {"The chip's ground sits at Vout, so Vin(max) + |Vout| = ", Fixed(acrossChip, 2),
                 " V lies across it, above its ", Limits().supplyMax, " V rating."});
        }
    }

    void CheckSwitchVoltage() {
        const OperatingPoint& worst = Highest(&OperatingPoint::switchVoltage);
        if (Exceeds(worst.switchVoltage, kSwitchVoltageMax)) {
            Add(Severity::Error, "switch-voltage",
                {"The switch blocks ", Fixed(worst.switchVoltage, 2), " V when off", AtVin(worst),
                 ", above its ", Limits().switchVoltage, " V rating."});
        }
    }

    void CheckSwitchCurrent() {
        const OperatingPoint& worst = Highest(&OperatingPoint::switchPeak);
        if (Exceeds(worst.switchPeak, kSwitchCurrentMax)) {
            Add(Severity::Error, "switch-current",
                {"The switch peak current of ", Fixed(worst.switchPeak, 0), " mA", AtVin(worst),
                 " is above the MC34063's ", Limits().switchCurrent,
                 " A rating: add an external transistor (the data sheet's ",
                 "circuits for a peak above ", Limits().switchCurrent, " A) or reduce Iout."},
                {ResultField::Rsc});
        }
        if (Exceeds(worst.switchPeak, kSaturationSpecified)) {
            Add(Severity::Information, "saturation-at-high-current",
                {"The switch's saturation voltage is specified only up to ",
                 Limits().saturationSpecified, " A, and its peak of ", Fixed(worst.switchPeak, 0),
                 " mA", AtVin(worst), " lies above that: expect a higher Vsat and more heat."});
        }
        const std::string rsc = ShortestText(b_.parts.Rsc);
        if (Exceeds(b_.limitHigh, kSwitchCurrentMax)) {
            Add(Severity::Warning, "current-limit-high",
                {"With a ", Limits().senseMax, " mV sense threshold an Rsc of ", rsc,
                 " Ohm limits at ", Fixed(b_.limitHigh, 0), " mA, above the switch's ",
                 Limits().switchCurrent, " A rating."},
                {ResultField::Rsc});
        }
        const double needed = b_.atVinMin.Ipk;
        if (FallsBelow(b_.limitLow, needed)) {
            Add(Severity::Warning, "current-limit-low",
                {"With a ", Limits().senseMin, " mV sense threshold an Rsc of ", rsc,
                 " Ohm limits the peak at ", Fixed(b_.limitLow, 0), " mA, below the ",
                 Fixed(needed, 0),
                 " mA the design needs at Vin(min): the output current may then fall short."},
                {ResultField::Rsc});
        }
        Add(Severity::Information, "current-limit",
            {"With an Rsc of ", rsc, " Ohm the current limit trips between ", Fixed(b_.limitLow, 0),
             " and ", Fixed(b_.limitHigh, 0), " mA (", Limits().senseMin, "/Rsc to ",
             Limits().senseMax, "/Rsc), for a peak of ", Fixed(needed, 0), " mA at Vin(min)."},
            {ResultField::Rsc});
    }

    void CheckFrequency() {
        const OperatingPoint& fastest = Highest(&OperatingPoint::Freq);
        const OperatingPoint& slowest = Lowest(&OperatingPoint::Freq);
        const std::string ct = " with CT " + ShortestText(b_.parts.CT) + " pF";
        if (Exceeds(fastest.Freq, kFrequencyMax)) {
            Add(Severity::Error, "frequency-high",
                {"The switching frequency of ", Fixed(fastest.Freq, 2), " kHz", ct, AtVin(fastest),
                 " is above the MC34063's ", Limits().frequencyMax, " kHz limit."},
                {ResultField::Freq});
        } else if (FallsBelow(slowest.Freq, kFrequencyMin)) {
            Add(Severity::Warning, "frequency-low",
                {"The switching frequency of ", Fixed(slowest.Freq, 2), " kHz", ct, AtVin(slowest),
                 " is below the 100 Hz lower end of the oscillator's range."},
                {ResultField::Freq});
        }
        Add(Severity::Information, "oscillator-spread",
            {"The oscillator's frequency spreads from 24 to 42 kHz at 1 nF, so Ton may reach ",
             "about 1.38 x CT/40 = ", Fixed((E(kOnTimeSpread) * E(b_.atVinMin.Ton)).Store(), 2),
             " us, and the data sheet's L(min) is meant for that longest on-time."},
            {ResultField::Ton});
    }

    // The inductor and the output capacitor against what the chosen CT's on-time needs.
    void CheckParts() {
        const OperatingPoint& design = b_.atVinMin;
        const std::string ct = ShortestText(b_.parts.CT);
        if (FallsBelow(b_.parts.L, design.Lmin)) {
            Add(Severity::Error, "inductor-below-minimum",
                {"The inductor of ", ShortestText(b_.parts.L), " uH is below the ",
                 Fixed(design.Lmin, 2), " uH that the on-time of CT ", ct,
                 " pF needs at Vin(min): the current limit trips before Iout is reached."},
                {ResultField::L});
        } else if (topology_ == Topology::StepDown && Exceeds(b_.parts.L, design.Lmin)) {
            // onsemi NCP3063 and Electronic Design, "Stable IQ reduces dc-dc losses".
            Add(Severity::Information, "inductor-continuous",
                {"The inductor of ", ShortestText(b_.parts.L),
                 " uH is above L(min) = ", Fixed(design.Lmin, 2),
                 " uH, which puts full load at the boundary of continuous conduction: above it ",
                 "the step-down runs continuously at full load, which risks instability."},
                {ResultField::L});
        }
        if (FallsBelow(b_.parts.CO, design.COmin)) {
            Add(Severity::Error, "capacitor-below-minimum",
                {"The output capacitor of ", ShortestText(b_.parts.CO), " uF is below the ",
                 Fixed(design.COmin, 2), " uF that the on-time of CT ", ct,
                 " pF needs for the ripple at Vin(min)."},
                {ResultField::CO});
        }
        Add(Severity::Information, "inductor-minimum",
            {"L is a minimum: choose an inductor that does not saturate below ",
             Fixed(b_.limitHigh, 0), " mA (350/Rsc)."},
            {ResultField::L});
    }

    void CheckSaturation() {
        const bool stepDown = topology_ == Topology::StepDown;
        const double typical = TypicalSaturation(topology_);
        if (FallsBelow(p_.Vsat, typical)) {
            Add(stepDown ? Severity::Warning : Severity::Information, "vsat-optimistic",
                {"A Vsat of ", Fixed(p_.Vsat, 2), " V is optimistic: the switch saturates ",
                 "at 1.0 V typical, 1.3 V at most, as an emitter follower, and at 0.45 V typical, ",
                 "0.7 V at most, with forced beta."});
        }
        const OperatingPoint& design = b_.atVinMin;
        if (!stepDown && FallsBelow(p_.Vsat, kSaturationDarlington) &&
            !FallsBelow(design.Freq, kHardSaturationFrequency) &&
            !Exceeds(design.Ipk, kHardSaturationPeak)) {
            Add(Severity::Warning, "hard-saturation",
                {"A saturated switch at ", Fixed(design.Freq, 2), " kHz and ", Fixed(design.Ipk, 0),
                 " mA may need 2 us to recover, which shortens Toff: keep Ipk/(Idriver - 7 mA) ",
                 "at 10 or more and Idriver at 100 mA or less."},
                {ResultField::Toff});
        }
    }

    void CheckDiode() {
        if (FallsBelow(p_.VF, kDiodeDropTypical)) {
            Add(Severity::Information, "diode-drop",
                {"A VF of ", Fixed(p_.VF, 2), " V is below the 1N5819's typical ",
                 Limits().diodeDrop, " V (0.6 V at most at 1 A): use a Schottky diode."});
        }
        const OperatingPoint& reverse = Highest(&OperatingPoint::diodeVoltage);
        if (Exceeds(reverse.diodeVoltage, kDiodeVoltageMax)) {
            Add(Severity::Error, "diode-voltage",
                {"The 1N5819 diode must block ", Fixed(reverse.diodeVoltage, 2), " V",
                 AtVin(reverse), ", above its ", Limits().diodeVoltage, " V rating."});
        }
        const OperatingPoint& average = Highest(&OperatingPoint::diodeAverage);
        if (Exceeds(average.diodeAverage, kDiodeCurrentMax)) {
            Add(Severity::Error, "diode-current",
                {"The 1N5819 diode carries ", Fixed(average.diodeAverage, 0), " mA on average",
                 AtVin(average), ", above its ", Limits().diodeCurrent, " A rating."});
        }
    }

    void CheckPackage() {
        const OperatingPoint& worst = Highest(&OperatingPoint::chipPower);
        const double watts = worst.chipPower;
        const LimitTexts& l = Limits();
        const std::string start =
            "The chip dissipates about " + Fixed(watts, 2) + " W" + AtVin(worst);
        if (Exceeds(watts, kDipRating)) {
            Add(Severity::Error, "package-dissipation",
                {start, ", above the ", l.dipRating, " W of the DIP-8 and the ", l.soicRating,
                 " W of the SOIC-8 at ", l.ambient, " degC."});
        } else if (Exceeds(watts, kSoicRating)) {
            Add(Severity::Error, "package-dissipation",
                {start, ", above the SOIC-8's ", l.soicRating, " W at ", l.ambient,
                 " degC: use the DIP-8, which takes ", l.dipRating, " W."});
        } else if (Exceeds(watts, kNearRating * kSoicRating)) {
            Add(Severity::Warning, "package-dissipation",
                {start, ", within 20 % of the SOIC-8's ", l.soicRating, " W at ", l.ambient,
                 " degC (the DIP-8 takes ", l.dipRating, " W)."});
        } else {
            Add(Severity::Information, "package-dissipation",
                {start, "; at ", l.ambient, " degC the DIP-8 takes ", l.dipRating,
                 " W and the SOIC-8 ", l.soicRating, " W."});
        }
    }

    void CheckSenseResistor() {
        const OperatingPoint& worst = Highest(&OperatingPoint::rscPower);
        const std::string shown = Fixed(worst.rscPower, 3);
        // Held at the 300 mV typical threshold: (0.3 V)^2 / Rsc.
        const std::string atLimit = Fixed((E(0.09) / E(b_.parts.Rsc)).Store(), 3);
        if (Exceeds(worst.rscPower, kRscRating)) {
            Add(Severity::Warning, "rsc-dissipation",
                {"Rsc dissipates about ", shown, " W", AtVin(worst), ", and up to ", atLimit,
                 " W held at the current limit: more than a 1206 chip resistor's ",
                 Limits().rscRating, " W; use a larger part or several in parallel."},
                {ResultField::Rsc});
        } else {
            Add(Severity::Information, "rsc-dissipation",
                {"Rsc dissipates about ", shown, " W", AtVin(worst), ", and up to ", atLimit,
                 " W held at the current limit."},
                {ResultField::Rsc});
        }
    }

    void CheckFeedback() {
        const double shiftMillivolts = (E(kBiasMillivoltsPerKiloohm) * E(b_.parts.R2)).Store();
        const double allowedMillivolts = ((E(kBiasShiftMax) * E(outputAbs_)) * E(1000.0)).Store();
        if (Exceeds(shiftMillivolts, allowedMillivolts)) {
            Add(Severity::Warning, "feedback-bias",
                {"The comparator's 400 nA input bias current through R2 = ",
                 ShortestText(b_.parts.R2), " kOhm shifts the output by up to ",
                 Fixed(shiftMillivolts, 1), " mV, more than 1 % of it: lower the divider's ",
                 "impedance."},
                {ResultField::R2});
        }
        Add(Severity::Information, "output-tolerance",
            {"R1 = ", ShortestText(b_.parts.R1), " and R2 = ", ShortestText(b_.parts.R2),
             " kOhm set ", Fixed(b_.Vout, 2), " V (", SignedPercentText(b_.VoutDeviation, 1),
             "); the reference alone adds 2 % at 25 degC (1.21 to 1.29 V over temperature), ",
             "and the resistors their tolerance."},
            {ResultField::R2});
    }

    void InformOutput() {
        const double ipk = b_.atVinMin.Ipk;
        if (ipk > 0) {
            Add(Severity::Information, "capacitor-esr",
                {"The output capacitor's ESR must stay below Vrip/Ipk = ",
                 SignificantDown((E(p_.Vrip) / E(ipk)).Store()), " Ohm."},
                {ResultField::CO});
        }
        if (topology_ == Topology::StepDown) {
            Add(Severity::Information, "capacitor-margin",
                {"CO already carries a factor of 10 over the usual ripple formula ",
                 "Ipk(Ton + Toff)/(8 Vrip), which gives ",
                 Fixed((E(b_.atVinMin.COmin) / E(10.0)).Store(), 2),
                 " uF, to allow for ESR and layout."},
                {ResultField::CO});
        }
        Add(Severity::Information, "efficiency-bound",
            {"Efficiency is at most ", PercentText(EfficiencyBound(topology_, p_), 0),
             ", an upper bound from the switch and diode drops alone."});
    }

    Topology topology_;
    const DesignParams& p_;
    const AsBuilt& b_;
    double outputAbs_;
    std::vector<Advice> advice_;
    std::array<std::optional<std::string>, 2> atVinTexts_;
    struct FixedTextOf {
        std::uint64_t bits;
        int decimals;
        std::string text;  // cppcheck-suppress unusedStructMember ; read through an iterator
    };
    std::vector<FixedTextOf> fixedTexts_;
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

std::vector<Advice> Advise(Topology topology, const DesignParams& params, const AsBuilt& built) {
    return Advisor(topology, params, built).Run();
}

}  // namespace corvalen

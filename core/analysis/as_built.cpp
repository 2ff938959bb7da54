// SPDX-License-Identifier: MIT
// Implements as_built.h: the parts a converter is built with, in the units of the results.
#include "core/analysis/as_built.h"

#include <algorithm>

#include "core/converter/chip_figures.h"
#include "core/converter/designs.h"
#include "core/converter/formulas.h"
#include "core/numeric/bit_cast.h"
#include "core/numeric/checked.h"
#include "core/numeric/fp_environment.h"

namespace corvalen {
namespace {

using E = Checked<Extended>;

// The output is reachable at this input: the off-time the voltages ask for is positive.
bool HasOffTime(Topology topology, const DesignParams& params) {
    switch (topology) {
        case Topology::StepDown:
            return formulas::StepDownHasOffTime<Extended>(params);
        case Topology::StepUp:
            return (E(params.Vout) + E(params.VF)) - E(params.Vin) > E(0.0);
        case Topology::Inverter:
            break;
    }
    return E(params.VF) - E(params.Vout) > E(0.0);
}

// The diode's reverse voltage when the switch conducts; the switch blocks that and the
// diode's drop when off.
double DiodeVoltage(Topology topology, const DesignParams& params, double vin) {
    switch (topology) {
        case Topology::StepDown:
            return vin;
        case Topology::StepUp:
            return params.Vout;
        case Topology::Inverter:
            break;
    }
    return (E(vin) - E(params.Vout)).Store();
}

class PointBuilder {
  public:
    PointBuilder(Topology topology, const DesignParams& params, const BuildParts& parts, double io,
                 double limitHigh, const CalculatedDesign* known)
        : topology_(topology),
          params_(params),
          parts_(parts),
          io_(io),
          limitHigh_(limitHigh),
          known_(known) {}

    [[nodiscard]] OperatingPoint At(double vin) const {
        OperatingPoint point{};
        point.Vin = vin;
        point.diodeVoltage = DiodeVoltage(topology_, params_, vin);
        point.switchVoltage = (E(point.diodeVoltage) + E(params_.VF)).Store();
        point.chipSupply = topology_ == Topology::Inverter ? point.diodeVoltage : vin;
        DesignParams here = params_;
        here.Vin = vin;
        here.CT = parts_.CT;
        here.Io = io_;
        point.regulates = HasOffTime(topology_, here);
        if (!point.regulates) {
            SetTimingUnknown(point);
            return point;
        }
        const DesignResults design = known_ != nullptr && IsDesignFor(*known_, here)
                                         ? known_->results
                                         : DesignFor(topology_, here);
        point.Freq = design.Freq;
        point.Ton = design.Ton;
        point.Toff = design.Toff;
        point.Ipk = design.Ipk;
        point.Lmin = design.L;
        point.COmin = design.CO;
        const E ton(point.Ton), toff(point.Toff);
        point.ratio = (ton / toff).Store();
        point.duty = (ton / (ton + toff)).Store();
        const E duty(point.duty);

        // The inductor's voltage while the switch conducts, held for one whole on-time.
        const E across = topology_ == Topology::StepDown
                             ? (E(vin) - E(params_.Vsat)) - E(params_.Vout)
                             : E(vin) - E(params_.Vsat);
        point.onTimePeak = (((across * ton) * E(1000.0)) / E(parts_.L)).Store();
        point.switchPeak = std::min(std::max(point.Ipk, point.onTimePeak), limitHigh_);
        const E peak(point.switchPeak);

        // The step-down's diode conducts only while the switch is off.
        point.diodeAverage =
            topology_ == Topology::StepDown ? (E(io_) * (E(1.0) - duty)).Store() : io_;
        // The switch's on-state loss at half the peak current over the duty cycle, plus the
        // chip's own supply current (derived from the data sheet's Vsat and ICC).
        point.chipPower =
            (((E(params_.Vsat) * (peak / E(2000.0))) * duty) + (E(vin) * E(kSupplyCurrentMax)))
                .Store();
        // A current rising from 0 to the peak has a mean square of peak^2/3 while it flows, over
        // the duty cycle (derived).
        const E amps = peak / E(1000.0);
        point.rscPower = ((((amps * amps) * E(parts_.Rsc)) * duty) / E(3.0)).Store();
        return point;
    }

  private:
    static void SetTimingUnknown(OperatingPoint& point) {
        for (double* member :
             {&point.Freq, &point.Ton, &point.Toff, &point.ratio, &point.duty, &point.Ipk,
              &point.Lmin, &point.COmin, &point.onTimePeak, &point.switchPeak, &point.diodeAverage,
              &point.chipPower, &point.rscPower}) {
            *member = kCanonicalNaN;
        }
    }

    Topology topology_;
    const DesignParams& params_;
    const BuildParts& parts_;
    double io_;
    double limitHigh_;
    const CalculatedDesign* known_;
};

}  // namespace

AsBuilt Build(Topology topology, const DesignParams& params, const BuildParts& parts,
              OperatingRange range, const CalculatedDesign* known) {
    EnterCalculationEnvironment();
    AsBuilt built{};
    built.parts = parts;
    built.range = range;
    const E rsc(parts.Rsc);
    built.limitLow = (E(kSenseMin) / rsc).Store();
    built.limitHigh = (E(kSenseMax) / rsc).Store();

    const E wanted(params.Vout < 0 ? -params.Vout : params.Vout);
    const E output = E(kReferenceVoltage) * (E(1.0) + (E(parts.R2) / E(parts.R1)));
    const double magnitude = output.Store();
    built.Vout = params.Vout < 0 ? -magnitude : magnitude;
    built.VoutDeviation = ((E(magnitude) / wanted) - E(1.0)).Store();

    const PointBuilder points(topology, params, parts, range.io, built.limitHigh, known);
    built.atVinMin = points.At(range.vinMin);
    // Without a Vin(max) of its own, the range is a single input voltage.
    built.atVinMax =
        SameBits(range.vinMax, range.vinMin) ? built.atVinMin : points.At(range.vinMax);
    return built;
}

const OperatingPoint& HighestEnd(const AsBuilt& built, double OperatingPoint::*quantity) {
    return built.atVinMax.*quantity > built.atVinMin.*quantity ? built.atVinMax : built.atVinMin;
}

const OperatingPoint& LowestEnd(const AsBuilt& built, double OperatingPoint::*quantity) {
    return built.atVinMax.*quantity < built.atVinMin.*quantity ? built.atVinMax : built.atVinMin;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Implements waveforms.h: one point of a piecewise-linear curve.
#include "core/analysis/waveforms.h"

#include <algorithm>
#include <cmath>

#include "core/numeric/checked.h"
#include "core/numeric/fp_environment.h"
#include "core/numeric/tolerance.h"

namespace corvalen {
namespace {

using E = Checked<Extended>;

// A point unless it repeats the last one.
void Append(Curve& curve, double t, double value) {
    if (!curve.empty() && curve.back().t == t && curve.back().value == value) return;
    curve.push_back({t, value});
}

// The charge of a current from the curve's start, less the mean current, as it goes: at each
// point, at `steps` points along each segment (the charge of a linear current is quadratic),
// and where the current crosses the mean, where the charge turns.
template <class Visit>
void IntegrateCharge(const Curve& current, double mean, int steps, Visit visit) {
    if (current.empty()) return;
    double charge = 0;
    double last = current.front().t;
    visit(last, charge);
    const E m(mean);
    // The times within a segment where the charge is visited, one segment after another.
    std::vector<E> times;
    times.reserve(static_cast<std::size_t>(steps) + 1);
    for (std::size_t i = 1; i < current.size(); ++i) {
        const Sample& from = current[i - 1];
        const Sample& to = current[i];
        if (!(to.t > from.t)) continue;  // a step carries no charge
        const E t0(from.t), dt = E(to.t) - t0;
        const E c0 = E(from.value) - m, c1 = E(to.value) - m;
        const E q0(charge);
        // q(s) = q0 + c0 s + (c1 - c0) s^2 / (2 dt) for s from 0 to dt.
        const auto at = [&](const E& s) {
            return q0 + (c0 * s) + (((c1 - c0) * s) * s) / (E(2.0) * dt);
        };
        times.clear();
        for (int k = 1; k <= steps; ++k)
            times.push_back((dt * E(static_cast<double>(k))) / E(static_cast<double>(steps)));
        if ((c0.Value() > 0 && c1.Value() < 0) || (c0.Value() < 0 && c1.Value() > 0)) {
            times.push_back((c0 * dt) / (c0 - c1));
        }
        std::sort(times.begin(), times.end(), [](const E& a, const E& b) { return b > a; });
        for (const E& s : times) {
            // A turning point that rounds onto a neighbouring time would be a false step.
            const double t = (t0 + s).Store();
            if (t == last) continue;
            last = t;
            visit(t, at(s).Store());
        }
        charge = at(dt).Store();
    }
}

// The values of one cycle's phases: while the switch conducts, while the diode does, and idle.
struct Phases {
    double on, off, idle;
};

// The switch node: the emitter follows Vin - Vsat in the step-down and the inverter, the
// step-up's collector sits at Vsat; when the diode conducts the node is a diode drop beyond the
// output (or below ground); with no current it settles where the inductor's other end is.
Phases SwitchNode(Topology topology, const DesignParams& params, double vin) {
    const E v(vin), vsat(params.Vsat), vf(params.VF), vout(params.Vout);
    switch (topology) {
        case Topology::StepDown:
            return {(v - vsat).Store(), (-vf).Store(), params.Vout};
        case Topology::StepUp:
            return {params.Vsat, (vout + vf).Store(), vin};
        case Topology::Inverter:
            break;
    }
    return {(v - vsat).Store(), (vout - vf).Store(), 0.0};
}

class CycleDrawer {
  public:
    explicit CycleDrawer(const CurrentCycle& cycle)
        : c_(cycle), end_((E(cycle.Ton) + E(cycle.Toff)).Store()) {}

    // The two cycles: each phase's times, shifted by a whole period for the second.
    [[nodiscard]] Curve Draw(double onFrom, double onTo, double offFrom, double offTo,
                             double idle) const {
        Curve curve;
        curve.reserve(14);
        for (const double shift : {0.0, c_.period}) {
            const auto t = [shift](double at) { return (E(at) + E(shift)).Store(); };
            Append(curve, t(0), onFrom);
            Append(curve, t(c_.Ton), onTo);
            Append(curve, t(c_.Ton), offFrom);
            Append(curve, t(end_), offTo);
            if (c_.period > end_) {
                Append(curve, t(end_), idle);
                Append(curve, t(c_.period), idle);
            }
        }
        return curve;
    }

    [[nodiscard]] Curve Levels(const Phases& level) const {
        return Draw(level.on, level.on, level.off, level.off, level.idle);
    }

  private:
    const CurrentCycle& c_;
    double end_;
};

Waveforms WaveformsAt(Topology topology, const DesignParams& params, const AsBuilt& built,
                      const OperatingPoint& point) {
    Waveforms w{};
    w.Vin = point.Vin;
    w.cycle = CycleAt(topology, point, built.range.io, built.limitHigh);
    const CurrentCycle& c = w.cycle;
    const CycleDrawer draw(c);
    // The inductor is continuous; the switch carries it while on, the diode while off.
    w.inductor = draw.Draw(c.valley, c.peak, c.peak, c.valley, 0);
    w.switchCurrent = draw.Draw(c.valley, c.peak, 0, 0, 0);
    w.diode = draw.Draw(0, 0, c.peak, c.valley, 0);
    w.switchNode = draw.Levels(SwitchNode(topology, params, point.Vin));

    // The output capacitor takes what the output node gets beyond Iout: the inductor's current
    // in the step-down, the diode's in the others. Charge over capacitance: nC / uF = mV.
    const Curve& feed = topology == Topology::StepDown ? w.inductor : w.diode;
    constexpr int kStepsPerSegment = 8;
    const E co(built.parts.CO);
    IntegrateCharge(feed, built.range.io, kStepsPerSegment, [&](double t, double charge) {
        w.outputRipple.push_back({t, (E(charge) / co).Store()});
    });
    const auto [low, high] =
        std::minmax_element(w.outputRipple.begin(), w.outputRipple.end(),
                            [](const Sample& a, const Sample& b) { return a.value < b.value; });
    const E middle = (E(low->value) + E(high->value)) / E(2.0);
    for (Sample& s : w.outputRipple) s.value = (E(s.value) - middle).Store();
    return w;
}

}  // namespace

std::string_view ConductionName(Conduction conduction) {
    switch (conduction) {
        case Conduction::Continuous:
            return "continuous";
        case Conduction::Boundary:
            return "boundary";
        case Conduction::Discontinuous:
            break;
    }
    return "discontinuous";
}

CurrentCycle CycleAt(Topology topology, const OperatingPoint& point, double io, double limit) {
    const E ton(point.Ton), toff(point.Toff);
    // What the inductor must carry on average while it conducts: Iout in the step-down, whose
    // inductor feeds the output throughout; the others feed it only while the diode conducts,
    // Iout (Ton + Toff) / Toff (the formula table's Ipk is twice that).
    const double twiceNeeded = topology == Topology::StepDown
                                   ? (E(2.0) * E(io)).Store()
                                   : (((E(2.0) * E(io)) * (ton + toff)) / toff).Store();
    CurrentCycle cycle{};
    cycle.Ton = point.Ton;
    cycle.Toff = point.Toff;
    double rise = point.onTimePeak;
    if (Exceeds(rise, limit) && !Exceeds(twiceNeeded, limit)) {
        const E share = E(limit) / E(rise);
        cycle.Ton = (ton * share).Store();
        cycle.Toff = (toff * share).Store();
        rise = limit;
    }
    const E swing(rise);
    cycle.period = (E(cycle.Ton) + E(cycle.Toff)).Store();
    if (Exceeds(twiceNeeded, rise)) {
        // The volt-seconds balance over Ton + Toff, so the current falls in Toff by what it rose
        // in Ton, around the mean it must carry.
        cycle.conduction = Conduction::Continuous;
        cycle.valley = ((E(twiceNeeded) - swing) / E(2.0)).Store();
        cycle.peak = ((E(twiceNeeded) + swing) / E(2.0)).Store();
    } else {
        // A triangle from zero, repeated as often as its average charge needs.
        cycle.valley = 0;
        cycle.peak = rise;
        if (FallsBelow(twiceNeeded, rise)) {
            cycle.conduction = Conduction::Discontinuous;
            cycle.period = ((E(cycle.period) * swing) / E(twiceNeeded)).Store();
        } else {
            cycle.conduction = Conduction::Boundary;
        }
    }
    return cycle;
}

DesignWaveforms IdealWaveforms(Topology topology, const DesignParams& params,
                               const AsBuilt& built) {
    EnterCalculationEnvironment();
    DesignWaveforms waveforms;
    if (built.atVinMin.regulates) {
        waveforms.atVinMin = WaveformsAt(topology, params, built, built.atVinMin);
    }
    if (built.atVinMax.regulates) {
        waveforms.atVinMax = WaveformsAt(topology, params, built, built.atVinMax);
    }
    return waveforms;
}

Curve InputCurrent(Topology topology, const CurrentCycle& cycle) {
    const CycleDrawer draw(cycle);
    return topology == Topology::StepUp
               ? draw.Draw(cycle.valley, cycle.peak, cycle.peak, cycle.valley, 0)
               : draw.Draw(cycle.valley, cycle.peak, 0, 0, 0);
}

double ChargeSwing(const Curve& current, double mean) {
    double low = 0, high = 0;
    IntegrateCharge(current, mean, 1, [&](double, double charge) {
        low = std::min(low, charge);
        high = std::max(high, charge);
    });
    return (E(high) - E(low)).Store();
}

}  // namespace corvalen

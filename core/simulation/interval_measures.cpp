// SPDX-License-Identifier: MIT
// Each part's energy over an interval, and a quantity's extremes within it.
#include "core/simulation/interval_measures.h"

#include <algorithm>
#include <cmath>

namespace corvalen {
namespace {

// Gauss-Legendre's five points on [-1, 1] and their weights.
constexpr double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};

// Each part's power (W) at one point of an interval.
EnergyShares PowersAt(const Circuit& circuit, const ChipModel& chip, const Interval& interval,
                      double t) {
    const std::array<double, 2> y = interval.trajectory.At(t);
    const double iL = interval.mode.conduction == Conduction::Idle ? 0 : y[0];
    const double vC = y[1];
    const ModeForms& f = interval.forms;
    const auto at = [iL, vC, t](const Form& form) { return form.At(iL, vC, t); };
    const double iin = at(f.iin);
    const double isense = at(f.isense);
    const double drive = at(f.drive);
    const double vout = at(f.vout);
    const double ic = at(f.ic);
    EnergyShares p;
    p.source = at(f.source) * iin;
    p.load = vout * at(f.loadCurrent);
    if (interval.mode.conduction == Conduction::Switch) p.switchConduction = at(f.vsw) * iL;
    if (interval.mode.conduction == Conduction::Diode) {
        p.diode = (kDiodeOffset + kDiodeSlope * iL) * iL;
    }
    p.drive = chip.driverDrop * drive;
    p.rsc = circuit.rsc * isense * isense;
    p.rb = circuit.rb * drive * drive;
    p.inductor = circuit.inductorResistance * iL * iL;
    p.esr = circuit.esr * ic * ic;
    p.chipSupply = f.supplyCurrent * at(f.supply);
    p.divider = vout * vout / (circuit.r1 + circuit.r2);
    p.sourceResistance = circuit.sourceResistance * iin * iin;
    return p;
}

EnergyShares Scaled(const EnergyShares& p, double s) {
    return {p.source * s,     p.load * s,     p.switchConduction * s,
            p.drive * s,      p.diode * s,    p.rsc * s,
            p.rb * s,         p.inductor * s, p.esr * s,
            p.chipSupply * s, p.divider * s,  p.sourceResistance * s};
}

}  // namespace

double EnergyShares::Losses() const {
    return switchConduction + drive + diode + rsc + rb + inductor + esr + chipSupply + divider +
           sourceResistance;
}

EnergyShares& EnergyShares::operator+=(const EnergyShares& o) {
    source += o.source;
    load += o.load;
    switchConduction += o.switchConduction;
    drive += o.drive;
    diode += o.diode;
    rsc += o.rsc;
    rb += o.rb;
    inductor += o.inductor;
    esr += o.esr;
    chipSupply += o.chipSupply;
    divider += o.divider;
    sourceResistance += o.sourceResistance;
    return *this;
}

EnergyShares IntervalEnergies(const Circuit& circuit, const ChipModel& chip,
                              const Interval& interval) {
    EnergyShares total;
    const double half = interval.length / 2;
    for (int i = 0; i < 5; ++i) {
        total +=
            Scaled(PowersAt(circuit, chip, interval, half * (1 + kNodes[i])), kWeights[i] * half);
    }
    return total;
}

double FormIntegral(const Interval& interval, const Form& form) {
    const double half = interval.length / 2;
    const bool idle = interval.mode.conduction == Conduction::Idle;
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        const double t = half * (1 + kNodes[i]);
        const std::array<double, 2> y = interval.trajectory.At(t);
        total += kWeights[i] * form.At(idle ? 0 : y[0], y[1], t);
    }
    return total * half;
}

double StoredEnergy(const Circuit& circuit, double iL, double vC) {
    const double l = circuit.inductance;
    const double isat = circuit.saturationCurrent;
    const double inductor = iL <= isat ? l * iL * iL / 2
                                       : l * isat * isat / 2 + l * circuit.saturatedFraction *
                                                                   (iL * iL - isat * isat) / 2;
    return inductor + circuit.capacitance * vC * vC / 2;
}

Extent FormExtent(const Interval& interval, const Form& form) {
    Form used = form;
    if (interval.mode.conduction == Conduction::Idle) used.iL = 0;
    const Polynomial p = used.Along(interval.trajectory);
    const double length = interval.length;
    Extent extent{std::min(p.c[0], p.At(length)), std::max(p.c[0], p.At(length))};
    // The extremes inside: where the slope changes sign, one crossing after another.
    const Polynomial slope = Derivative(p);
    double from = 0;
    constexpr int kMostTurns = 8;
    for (int turn = 0; turn < kMostTurns && from < length; ++turn) {
        Polynomial rest = Shifted(slope, from);
        // Where the slope starts at zero, its sign just after decides the direction.
        const double start = rest.c[0] != 0 ? rest.c[0] : rest.c[1];
        if (start == 0) break;
        if (start < 0) {
            for (int j = 0; j < rest.terms; ++j) rest.c[j] = -rest.c[j];
        }
        if (rest.c[0] <= 0) rest.c[0] = 0;
        double at = 0;
        if (!FirstCrossing(rest, length - from, kEventTolerance, at)) break;
        from += at;
        const double value = p.At(from);
        extent.low = std::min(extent.low, value);
        extent.high = std::max(extent.high, value);
        from += kEventTolerance;
    }
    return extent;
}

}  // namespace corvalen

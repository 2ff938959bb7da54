// SPDX-License-Identifier: MIT
// The node equations of the three circuits in each of their modes.
#include "core/simulation/mode_equations.h"

#include <cmath>
#include <limits>

namespace corvalen {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Form operator+(const Form& a, const Form& b) {
    return {a.iL + b.iL, a.vC + b.vC, a.k + b.k, a.slope + b.slope};
}
Form operator*(double s, const Form& a) { return {s * a.iL, s * a.vC, s * a.k, s * a.slope}; }
Form operator-(const Form& a, const Form& b) { return a + (-1.0) * b; }
Form Constant(double k) { return {0, 0, k, 0}; }

constexpr Form kInductorCurrent{1, 0, 0, 0};
constexpr Form kCapacitorVoltage{0, 1, 0, 0};

double Parallel(double a, double b) {
    if (std::isinf(a)) return b;
    if (std::isinf(b)) return a;
    return a * b / (a + b);
}

}  // namespace

ModeForms FormsFor(const Circuit& circuit, const ChipModel& chip, const Mode& mode, double since) {
    ModeForms f;
    const Topology topology = circuit.topology;
    const bool onSwitch = mode.conduction == Conduction::Switch;
    const bool onDiode = mode.conduction == Conduction::Diode;
    const bool conducting = onSwitch || onDiode;

    if (mode.rising) {
        const double rate = circuit.vin / circuit.vinRise;
        f.source = {0, 0, rate * since, rate};
    } else {
        f.source = Constant(circuit.vin);
    }
    f.supplyCurrent = mode.chipOn ? chip.supplyCurrent : 0;

    // The output node: the capacitor with its ESR, the divider, the load and, for the inverter,
    // the chip's own current, which returns through its ground pin at the output.
    const double divider = circuit.r1 + circuit.r2;
    double loadResistance = kInfinity;
    double loadCurrent = 0;
    if (circuit.load.kind == Load::Kind::Resistance) {
        loadResistance = circuit.load.resistance;
    } else if (mode.belowKnee) {
        loadResistance = circuit.load.knee / circuit.load.current;
    } else {
        loadCurrent = circuit.load.current;
    }
    const double resistive = Parallel(divider, loadResistance);
    const double drawn = loadCurrent + (topology == Topology::Inverter ? f.supplyCurrent : 0);
    const bool feedsOutput = topology == Topology::StepDown ? conducting : onDiode;
    const Form delivered = feedsOutput ? kInductorCurrent : Form{};
    const double esr = circuit.esr;
    f.vout = (resistive / (resistive + esr)) *
             (kCapacitorVoltage + esr * delivered - Constant(esr * drawn));
    f.ic = delivered - (1 / resistive) * f.vout - Constant(drawn);
    f.loadResistance = loadResistance;
    f.loadCurrent =
        std::isinf(loadResistance) ? Constant(loadCurrent) : (1 / loadResistance) * f.vout;

    // The source side: the step-up's inductor always draws from the source; the others' only
    // through the switch.
    const bool fromSource = topology == Topology::StepUp ? conducting : onSwitch;
    const Form inductorDrawn = fromSource ? kInductorCurrent : Form{};
    const double rs = circuit.sourceResistance;
    const double rsc = circuit.rsc;
    if (HasForcedDrive(topology) && onSwitch) {
        // I_drive (Rb + Rsc + Rs) = vs - (Rs + Rsc) iL - Rs ICC - V_drive.
        f.drive =
            (1 / (circuit.rb + rsc + rs)) * (f.source - (rs + rsc) * kInductorCurrent -
                                             Constant(rs * f.supplyCurrent + chip.driverDrop));
    }
    f.iin = inductorDrawn + Constant(f.supplyCurrent) + f.drive;
    const Form supplyNode = f.source - rs * f.iin;
    f.isense = inductorDrawn + f.drive;
    const Form pin7 = supplyNode - rsc * f.isense;
    if (onSwitch) {
        const bool forced = HasForcedDrive(topology);
        f.vsw = Constant(forced ? chip.forcedOffset : chip.followerOffset) +
                (forced ? chip.forcedSlope : chip.followerSlope) * kInductorCurrent;
    }
    const Form diodeDrop = Constant(kDiodeOffset) + kDiodeSlope * kInductorCurrent;
    const Form winding = circuit.inductorResistance * kInductorCurrent;
    switch (topology) {
        case Topology::StepDown:
            f.vx = onSwitch ? pin7 - f.vsw : onDiode ? Form{} - diodeDrop : f.vout;
            f.vL = f.vx - winding - f.vout;
            break;
        case Topology::StepUp:
            f.vx = onSwitch ? f.vsw : onDiode ? f.vout + diodeDrop : pin7;
            f.vL = pin7 - winding - f.vx;
            break;
        case Topology::Inverter:
            f.vx = onSwitch ? pin7 - f.vsw : onDiode ? Form{} - f.vout - diodeDrop : Form{};
            f.vL = f.vx - winding;
            break;
    }
    f.supply = topology == Topology::Inverter ? supplyNode + f.vout : supplyNode;
    f.feedback = (circuit.r1 / divider) * f.vout +
                 Constant(chip.biasCurrent * circuit.r1 * circuit.r2 / divider);
    f.inductance =
        mode.saturated ? circuit.inductance * circuit.saturatedFraction : circuit.inductance;
    return f;
}

LinearSystem EquationsOf(const Circuit& circuit, const Mode& mode, const ModeForms& forms) {
    LinearSystem system;
    const double c = circuit.capacitance;
    if (mode.conduction != Conduction::Idle) {
        const double l = forms.inductance;
        system.a[0] = {forms.vL.iL / l, forms.vL.vC / l};
        system.b[0] = forms.vL.k / l;
        system.c[0] = forms.vL.slope / l;
        system.a[1][0] = forms.ic.iL / c;
    }
    system.a[1][1] = forms.ic.vC / c;
    system.b[1] = forms.ic.k / c;
    system.c[1] = forms.ic.slope / c;
    return system;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The converter's node equations in one of its modes, as linear forms of its two states.
#pragma once

#include "core/simulation/chip_model.h"
#include "core/simulation/circuit.h"
#include "core/simulation/trajectory.h"

namespace corvalen {

// What conducts the inductor's current: the switch, the diode, or nothing (the current is 0).
enum class Conduction { Idle, Switch, Diode };

// Everything discrete about the converter at one moment.
struct Mode {
    Conduction conduction = Conduction::Idle;
    bool chipOn = false;
    bool charging = true;    // the oscillator charges CT (else discharges it)
    bool latch = false;      // the comparator's latch, which turns the switch on
    bool limiting = false;   // the sense voltage is beyond its threshold while CT charges
    bool saturated = false;  // the inductor's current is beyond its saturation current
    bool belowKnee = false;  // a constant-current load acts as a resistance
    bool rising = false;     // the source is still rising

    bool operator==(const Mode&) const = default;
};

// iL x + vC y + k + slope t, with t the time since the interval began.
struct Form {
    double iL = 0, vC = 0, k = 0, slope = 0;

    [[nodiscard]] double At(double current, double voltage, double t) const {
        return iL * current + vC * voltage + k + slope * t;
    }
    [[nodiscard]] Polynomial Along(const Trajectory& trajectory) const {
        return trajectory.Form(iL, vC, k, slope);
    }
};

// The quantities of one mode, each a form of the states. `vout` is the output's magnitude.
struct ModeForms {
    Form source;                // the source's open-circuit voltage
    Form vout;                  // the output, the capacitor and its ESR together
    Form ic;                    // into the output capacitor
    Form vL;                    // across the inductor's inductance
    Form iin;                   // from the source
    Form isense;                // through Rsc
    Form drive;                 // the forced drive's current through Rb
    Form vsw;                   // across the conducting switch
    Form vx;                    // the switch node
    Form supply;                // across the chip's supply pins
    Form feedback;              // the feedback pin against the chip's ground
    Form loadCurrent;           // through the load
    double inductance = 0;      // uH, the incremental inductance at the present current
    double loadResistance = 0;  // Ohm, the load's resistive part (infinite for none)
    double supplyCurrent = 0;   // A, the chip's own, while it runs
};

// The forms of a mode, `since` microseconds after power-up.
ModeForms FormsFor(const Circuit& circuit, const ChipModel& chip, const Mode& mode, double since);

// The linear equations of those forms: L diL/dt = vL, C dvC/dt = ic; an idle inductor's row is
// zero.
LinearSystem EquationsOf(const Circuit& circuit, const Mode& mode, const ModeForms& forms);

}  // namespace corvalen

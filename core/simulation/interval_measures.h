// SPDX-License-Identifier: MIT
// What one interval adds to the figures: each part's energy, and where a quantity peaks.
#pragma once

#include "core/simulation/converter_simulator.h"

namespace corvalen {

// Energies in uJ (W x us), or powers in W: where the source's energy goes.
struct EnergyShares {
    double source = 0;            // delivered by the source
    double load = 0;              // taken by the load
    double switchConduction = 0;  // the switch's saturation voltage times its current
    double drive = 0;             // the forced drive's base-emitter drops
    double diode = 0;
    double rsc = 0;
    double rb = 0;
    double inductor = 0;  // its resistance
    double esr = 0;
    double chipSupply = 0;  // the chip's own current across its supply
    double divider = 0;
    double sourceResistance = 0;

    // Everything lost on the way: all but the source and the load.
    [[nodiscard]] double Losses() const;
    EnergyShares& operator+=(const EnergyShares& other);
};

// The energies of one interval, integrated over it (Gauss-Legendre, 5 points: the interval is
// within the trajectory's reach, where its series falls fast).
EnergyShares IntervalEnergies(const Circuit& circuit, const ChipModel& chip,
                              const Interval& interval);

// The integral of a form over an interval (same rule), in its unit times us.
double FormIntegral(const Interval& interval, const Form& form);

// Energy held in the inductor and the output capacitor, uJ.
double StoredEnergy(const Circuit& circuit, double iL, double vC);

// The least and the greatest value of a form over an interval, its ends included.
struct Extent {
    double low, high;
};
Extent FormExtent(const Interval& interval, const Form& form);

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The eight parameters of one calculation, in the units of their field labels.
#pragma once

namespace corvalen {

// The eight parameters of one calculation, in the units of their field labels:
// V, V, mV, V, V, pF, mA, kOhm.
struct DesignParams {
    double Vin, Vout, Vrip, VF, Vsat, CT, Io, R1;
};

// The seven shown results (kHz, us, us, uH, uF, Ohm, kOhm) and the peak switch current Ipk (mA),
// which is never shown.
struct DesignResults {
    double Freq, Ton, Toff, L, CO, Rsc, R2, Ipk;
};

enum class Topology { StepDown, StepUp, Inverter };

// The values of one calculation that completed: the parameters and the design computed for them.
// A later step that needs the design for the very same parameters takes it rather than
// computing it again.
struct CalculatedDesign {
    DesignParams params;
    DesignResults results;
};
// Whether the parameters are those of the known design, bit for bit.
bool IsDesignFor(const CalculatedDesign& known, const DesignParams& params);

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The converter stepped from event to event: exact between events, never across one.
#pragma once

#include <vector>

#include "core/simulation/mode_equations.h"

namespace corvalen {

// The continuous state and the mode. The inverter's output is held as its magnitude.
struct ConverterState {
    double t = 0;    // us since power-up
    double iL = 0;   // A
    double vC = 0;   // V, the output capacitor
    double vCT = 0;  // V, the timing capacitor
    Mode mode;
};

// What ended an interval.
enum class EventKind {
    RampTop,      // CT reached its upper threshold: the latch resets
    RampBottom,   // CT reached its lower threshold: a new cycle charges
    Comparator,   // the feedback fell to the reference while CT charges: the latch sets
    CurrentZero,  // the inductor's current reached zero
    Sense,        // the sense voltage crossed its threshold
    Saturation,   // the inductor's current crossed its saturation current
    Knee,         // the output crossed a constant-current load's knee
    Forward,      // an idle inductor begins to conduct
    Supply,       // the supply crossed the chip's start or stop voltage
    RiseEnd,      // the source has risen
    Until,        // the time asked for
    Reach,        // no event: the series' reach
};

// One interval between events: its mode, its forms and its exact trajectory.
struct Interval {
    double start = 0, length = 0;
    std::array<double, 2> finish{};  // the states at its end, before the event
    Mode mode;
    ModeForms forms;
    Trajectory trajectory;
    Polynomial ramp;  // the timing capacitor's voltage
    EventKind end = EventKind::Reach;
};

// Events are found to within this time, us.
inline constexpr double kEventTolerance = 1e-6;

class ConverterSimulator {
  public:
    // Power-up: every capacitor empty, the inductor without current.
    ConverterSimulator(const Circuit& circuit, const ChipModel& chip);

    // Advances to the next event, or to `until` (us) if that comes first, and settles the mode
    // the event leads to. Returns the interval passed.
    const Interval& Step(double until);

    [[nodiscard]] const ConverterState& State() const { return state_; }
    [[nodiscard]] const Circuit& CircuitUsed() const { return circuit_; }
    [[nodiscard]] const ChipModel& Chip() const { return chip_; }
    // The forms of the present mode at the present time.
    [[nodiscard]] const ModeForms& PresentForms() const { return forms_; }
    // A new load or source from now on (a load or line step).
    void ChangeLoad(const Load& load);
    void ChangeSource(double vin);

  private:
    // The forms of a mode now. Outside the source's rise they depend on the mode alone, so the
    // modes met are kept.
    const ModeForms& FormsOf(const Mode& mode) const;
    void Settle();
    [[nodiscard]] bool ConductsFromRest(Conduction conduction) const;
    [[nodiscard]] Polynomial RampAlong(const Trajectory& trajectory, const ModeForms& forms) const;

    Circuit circuit_;
    ChipModel chip_;
    ConverterState state_;
    ModeForms forms_;  // of the settled mode at the present time
    Interval interval_;
    // One place for each mode, filled when the mode is first met.
    static constexpr std::size_t kModes = 256;
    mutable std::vector<ModeForms> kept_ = std::vector<ModeForms>(kModes);
    mutable std::vector<bool> keptFilled_ = std::vector<bool>(kModes, false);
    mutable ModeForms rising_;  // while the source rises
};

}  // namespace corvalen

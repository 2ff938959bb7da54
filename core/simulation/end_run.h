// SPDX-License-Identifier: MIT
// One input voltage simulated from power-up to the converter's periodic steady state.
#pragma once

#include <string>
#include <vector>

#include "core/simulation/interval_measures.h"

namespace corvalen {

// A point of a waveform: taken at every event (before and after it), so the straight lines
// between points follow the trajectory's corners.
struct WaveformSample {
    double t;     // us
    double vout;  // V, the output's magnitude
    double iL;    // A
    double vx;    // V, the switch node
    double vct;   // V, the timing capacitor
    bool latch;   // the switch is driven on
};

// Samples kept to a bound: past it every other one is dropped and then only every `stride`-th
// is taken, so that a long start-up keeps its shape in bounded memory.
struct Waveform {
    std::vector<WaveformSample> samples;
    int stride = 1;
    int skipped = 0;

    void Add(const WaveformSample& sample, std::size_t bound);
};

struct StartUp {
    double timeTo95 = 0;      // us until the output first reaches 95 % of its settled mean
    double overshoot = 0;     // V above the settled ripple's top, at least 0
    double inductorPeak = 0;  // A
    double switchPeak = 0;    // A
};

// How the run ended: the state at the start of a burst pattern repeated (within the
// tolerances below); or the pattern stayed irregular, as the comparator's bursts often do,
// while the output's mean over blocks of cycles had stopped moving; or neither before the bound.
enum class Settling { Periodic, InTheMean, NotSettled };

struct SteadyState {
    // The figures are those of a window at the end of the run, however it ended.
    Settling settling = Settling::NotSettled;
    int period = 0;     // oscillator cycles of the repeating pattern (0 where none was found)
    int cycles = 0;     // in the window measured: whole periods, at least 48 cycles
    double window = 0;  // us
    double voutMean = 0, voutLow = 0, voutHigh = 0;         // V
    double ripple = 0, rippleCapacitor = 0, rippleEsr = 0;  // V peak to peak
    double oscillatorRate = 0;                              // kHz: oscillator cycles per ms
    double pulseRate = 0;                                   // kHz: on-times per ms
    double onTimeLow = 0, onTimeMean = 0, onTimeHigh = 0;   // us
    std::string burst;  // the window's first 48 cycles: '1' with an on-time, '0' without
    double inductorPeak = 0, inductorValley = 0, switchPeak = 0;  // A
    double limitedShare = 0;  // of the on-times, those the current limit ended
    bool continuous = false;  // the inductor's current never reached zero in the window
    EnergyShares power;       // W, each part's mean over the window
    double efficiency = 0;    // the load's power over the source's
};

// How long to look: the bound on the oscillator's cycles and on the time simulated, and the
// samples kept for each waveform; and whether to keep the energy balance of the whole run.
struct RunBounds {
    int cycles = 60000;
    double time = 2e6;  // us
    std::size_t samples = 20000;
    bool balance = false;
};

struct EndRun {
    StartUp startUp;
    SteadyState steady;
    Waveform startUpWave, steadyWave;
    double simulated = 0;  // us
    long intervals = 0;
    // With RunBounds::balance, the run's energy balance: source - (load + losses + stored), as a
    // share of the source's energy.
    double energyResidual = 0;
};

// The state repeats once the output capacitor's voltage and the inductor's current at the
// start of a pattern agree within these, for two patterns in a row.
inline constexpr double kSettledVoltage = 1e-6;  // share of the output asked for
inline constexpr double kSettledCurrent = 1e-5;  // A
// Irregular bursts count as settled once four blocks of 48 cycles in a row each had an
// on-time that the comparator delayed or skipped (it regulates), and the output's mean at
// their cycle starts moved by less than this share of its spread within a block.
inline constexpr double kSettledMeanShare = 0.25;

// Power-up to the steady state, and a window measured there.
EndRun RunEnd(const Circuit& circuit, const ChipModel& chip, const RunBounds& bounds);

// The state at an oscillator cycle's start.
struct CycleStart {
    double t, iL, vC, vout;
};

// A simulator run on to its steady state and measured there, from wherever it stands (at
// power-up, or after a step of its load or source).
class SteadyRun {
  public:
    SteadyRun(ConverterSimulator& sim, const RunBounds& bounds);

    // Steps until the state repeats, or its mean settles, or the bound; sampling `wave`.
    void Approach(Waveform& wave);
    // The window after it.
    SteadyState Window(Waveform& wave);

    // What the approach met: the output's extremes, the inductor's and the switch's peaks.
    [[nodiscard]] double VoutLow() const { return voutLow_; }
    [[nodiscard]] double VoutHigh() const { return voutHigh_; }
    [[nodiscard]] double InductorPeak() const { return inductorPeak_; }
    [[nodiscard]] double SwitchPeak() const { return switchPeak_; }
    [[nodiscard]] long Intervals() const { return intervals_; }
    // The first time the output at a cycle's start reached `target`, between cycle starts.
    [[nodiscard]] double FirstReaching(double target) const;
    // The last cycle start at which the output lay outside [low, high].
    [[nodiscard]] double LastOutside(double low, double high) const;
    // With RunBounds::balance: the source's energy less the load's, the losses and what is
    // stored, as a share of the source's.
    [[nodiscard]] double EnergyResidual() const;

  private:
    void Account(const Interval& in);
    void CycleStarts();

    ConverterSimulator& sim_;
    RunBounds bounds_;
    std::vector<CycleStart> starts_;
    std::vector<char> pulsed_;  // for each cycle completed
    bool pulsedNow_ = false;
    int period_ = 0;
    Settling settling_ = Settling::NotSettled;
    double voutLow_ = 1e300, voutHigh_ = -1e300;
    double inductorPeak_ = 0, switchPeak_ = 0;
    long intervals_ = 0;
    EnergyShares total_;
};

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Power-up to the periodic steady state at one input voltage, and the window measured there.
#include "core/simulation/end_run.h"

#include <algorithm>
#include <cmath>

namespace corvalen {
namespace {

// The longest burst pattern looked for, in oscillator cycles, and the cycles a window shows.
constexpr int kLongestPattern = 256;
constexpr int kBurstCycles = 48;

struct CycleStart {
    double t, iL, vC, vout;
};

// The cycles of a block of 48: their output at the cycle starts, and whether the comparator
// delayed or skipped an on-time.
struct Block {
    double mean = 0, low = 0, high = 0;
    bool regulates = false;
};

Block BlockOf(const std::vector<CycleStart>& starts, const std::vector<char>& immediate) {
    Block block{0, 1e300, -1e300, false};
    const std::size_t first = starts.size() - kBurstCycles;
    for (std::size_t k = first; k < starts.size(); ++k) {
        block.mean += starts[k].vout / kBurstCycles;
        block.low = std::min(block.low, starts[k].vout);
        block.high = std::max(block.high, starts[k].vout);
        if (!immediate[k]) block.regulates = true;
    }
    return block;
}

// Four regulating blocks whose means agree within a share of their spread: a periodic pattern
// has that long to show itself first.
bool SettledInTheMean(const std::vector<Block>& blocks) {
    constexpr std::size_t kBlocks = 4;
    if (blocks.size() < kBlocks) return false;
    const Block* last = &blocks[blocks.size() - kBlocks];
    double low = 1e300, high = -1e300, spread = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        if (!last[i].regulates) return false;
        low = std::min(low, last[i].mean);
        high = std::max(high, last[i].mean);
        spread = std::max(spread, last[i].high - last[i].low);
    }
    return high - low < kSettledMeanShare * spread;
}

// The shortest period over which the cycle starts and the on-times repeated twice in a row.
// Patterns longer than the burst shown are looked for only at every such cycle, which delays
// finding them by at most that much.
int PeriodFound(const std::vector<CycleStart>& starts, const std::vector<char>& pulsed, double tolV,
                double tolI) {
    const int n = static_cast<int>(starts.size()) - 1;
    const int longest = n % kBurstCycles == 0 ? kLongestPattern : kBurstCycles;
    const auto same = [&](int a, int b) {
        return std::fabs(starts[a].vC - starts[b].vC) <= tolV &&
               std::fabs(starts[a].iL - starts[b].iL) <= tolI;
    };
    for (int period = 1; period <= longest && 2 * period <= n; ++period) {
        if (!same(n, n - period) || !same(n - period, n - 2 * period)) continue;
        if (std::equal(pulsed.end() - period, pulsed.end(), pulsed.end() - 2 * period)) {
            return period;
        }
    }
    return 0;
}

// Whether a form rises at an interval's start and falls at its end: it peaks inside.
bool TurnsDown(const Interval& in, const Form& form) {
    const Trajectory& t = in.trajectory;
    // The states' slopes are the series' first terms at 0, and its derivative at the end.
    const auto slope = [&form, &t](double at) {
        double d0 = 0, d1 = 0;
        for (int j = t.terms - 1; j >= 1; --j) {
            d0 = d0 * at + j * t.m[j][0];
            d1 = d1 * at + j * t.m[j][1];
        }
        return form.iL * d0 + form.vC * d1 + form.slope;
    };
    return slope(0) > 0 && slope(in.length) < 0;
}

// The mode changes between two moments that mark the oscillator's cycles and the on-times.
bool CycleBegins(const Mode& before, const Mode& after) {
    return (after.chipOn && !before.chipOn) || (after.chipOn && after.charging && !before.charging);
}

WaveformSample SampleOf(const ModeForms& forms, const Mode& mode, double iL, double vC,
                        double since, double t, double vct) {
    return {t,   forms.vout.At(iL, vC, since),         iL, forms.vx.At(iL, vC, since),
            vct, mode.conduction == Conduction::Switch};
}

// A sample at the end of the interval passed, and one of the state that the event left.
void AddSamples(Waveform& wave, const ConverterSimulator& sim, const Interval& in,
                std::size_t bound) {
    wave.Add(SampleOf(in.forms, in.mode, in.finish[0], in.finish[1], in.length,
                      in.start + in.length, in.ramp.At(in.length)),
             bound);
    const ConverterState& s = sim.State();
    wave.Add(SampleOf(sim.PresentForms(), s.mode, s.iL, s.vC, 0, s.t, s.vCT), bound);
}

// What the window measures as it goes.
class WindowMeter {
  public:
    WindowMeter(const Circuit& circuit, const ChipModel& chip) : circuit_(circuit), chip_(chip) {}

    void Add(const Interval& in) {
        energy_ += IntervalEnergies(circuit_, chip_, in);
        voutIntegral_ += FormIntegral(in, in.forms.vout);
        Widen(vout_, FormExtent(in, in.forms.vout));
        Widen(vC_, FormExtent(in, Form{0, 1, 0, 0}));
        const Form& ic = in.forms.ic;
        const double esr = circuit_.esr;
        Widen(esr_, FormExtent(in, Form{esr * ic.iL, esr * ic.vC, esr * ic.k, esr * ic.slope}));
        if (in.mode.conduction == Conduction::Idle || in.end == EventKind::CurrentZero) {
            continuous_ = false;
        }
        const Extent current = in.mode.conduction == Conduction::Idle
                                   ? Extent{0, 0}
                                   : FormExtent(in, Form{1, 0, 0, 0});
        Widen(iL_, current);
        if (in.mode.conduction == Conduction::Switch)
            switchPeak_ = std::max(switchPeak_, current.high);
        if (in.mode.latch && in.mode.limiting) limited_ = true;
        length_ += in.length;
    }
    void PulseBegins(double t) {
        pulseStart_ = t;
        limited_ = false;
    }
    void PulseEnds(double t) {
        onTimes_.push_back(t - pulseStart_);
        if (limited_) ++limitedPulses_;
    }

    SteadyState Result(const std::vector<char>& pulsed, int cycles) const {
        SteadyState s;
        s.cycles = cycles;
        s.window = length_;
        s.voutMean = voutIntegral_ / length_;
        s.voutLow = vout_.low;
        s.voutHigh = vout_.high;
        s.ripple = vout_.high - vout_.low;
        s.rippleCapacitor = vC_.high - vC_.low;
        s.rippleEsr = esr_.high - esr_.low;
        s.oscillatorRate = 1000.0 * cycles / length_;
        s.pulseRate = 1000.0 * static_cast<double>(onTimes_.size()) / length_;
        if (!onTimes_.empty()) {
            const auto [low, high] = std::minmax_element(onTimes_.begin(), onTimes_.end());
            s.onTimeLow = *low;
            s.onTimeHigh = *high;
            double sum = 0;
            for (const double t : onTimes_) sum += t;
            s.onTimeMean = sum / static_cast<double>(onTimes_.size());
            s.limitedShare =
                static_cast<double>(limitedPulses_) / static_cast<double>(onTimes_.size());
        }
        for (int k = 0; k < std::min(cycles, kBurstCycles); ++k) {
            s.burst += pulsed[pulsed.size() - cycles + k] ? '1' : '0';
        }
        s.inductorPeak = iL_.high;
        s.inductorValley = iL_.low;
        s.switchPeak = switchPeak_;
        s.continuous = continuous_;
        EnergyShares& p = s.power;
        p = energy_;
        const double scale = 1 / length_;  // uJ per us is W
        for (double* share :
             {&p.source, &p.load, &p.switchConduction, &p.drive, &p.diode, &p.rsc, &p.rb,
              &p.inductor, &p.esr, &p.chipSupply, &p.divider, &p.sourceResistance}) {
            *share *= scale;
        }
        s.efficiency = p.source > 0 ? p.load / p.source : 0;
        return s;
    }

  private:
    static void Widen(Extent& into, const Extent& e) {
        into.low = std::min(into.low, e.low);
        into.high = std::max(into.high, e.high);
    }

    const Circuit& circuit_;
    const ChipModel& chip_;
    EnergyShares energy_;
    double voutIntegral_ = 0, length_ = 0;
    static constexpr double kHuge = 1e300;
    Extent vout_{kHuge, -kHuge}, vC_{kHuge, -kHuge}, esr_{kHuge, -kHuge}, iL_{kHuge, -kHuge};
    double switchPeak_ = 0;
    bool continuous_ = true;
    bool limited_ = false;
    double pulseStart_ = 0;
    std::vector<double> onTimes_;
    int limitedPulses_ = 0;
};

}  // namespace

void Waveform::Add(const WaveformSample& sample, std::size_t bound) {
    if (++skipped < stride) return;
    skipped = 0;
    samples.push_back(sample);
    if (samples.size() < bound) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < samples.size(); i += 2) samples[kept++] = samples[i];
    samples.resize(kept);
    stride *= 2;
}

EndRun RunEnd(const Circuit& circuit, const ChipModel& chip, const RunBounds& bounds) {
    ConverterSimulator sim(circuit, chip);
    EndRun run;
    std::vector<CycleStart> starts;
    std::vector<char> pulsed;  // for each cycle completed
    bool pulsedNow = false;
    EnergyShares total;
    double voutHighest = 0;
    const double tolV = kSettledVoltage * std::max(circuit.vout, 1.0);
    const auto cycleStart = [&sim, &starts, &pulsed, &pulsedNow] {
        if (!starts.empty()) pulsed.push_back(pulsedNow ? 1 : 0);
        pulsedNow = false;
        const ConverterState& s = sim.State();
        starts.push_back({s.t, s.iL, s.vC, sim.PresentForms().vout.At(s.iL, s.vC, 0)});
    };

    int period = 0;
    Settling settling = Settling::NotSettled;
    std::vector<char> immediate;  // for each cycle start: the latch set as it began
    std::vector<Block> blocks;
    while (sim.State().t < bounds.time && static_cast<int>(starts.size()) < bounds.cycles) {
        const Interval& in = sim.Step(bounds.time);
        ++run.intervals;
        if (bounds.balance) total += IntervalEnergies(circuit, chip, in);
        const std::array<double, 2>& end = in.finish;
        if (in.mode.conduction != Conduction::Idle) {
            run.startUp.inductorPeak = std::max(run.startUp.inductorPeak, end[0]);
            if (in.mode.conduction == Conduction::Switch) {
                run.startUp.switchPeak = std::max(run.startUp.switchPeak, end[0]);
            }
        }
        // The output's highest point: at an interval's end, or inside where it turns there.
        voutHighest = std::max(voutHighest, in.forms.vout.At(end[0], end[1], in.length));
        if (TurnsDown(in, in.forms.vout)) {
            voutHighest = std::max(voutHighest, FormExtent(in, in.forms.vout).high);
        }
        AddSamples(run.startUpWave, sim, in, bounds.samples);
        const Mode& now = sim.State().mode;
        if (CycleBegins(in.mode, now)) {
            cycleStart();
            immediate.push_back(now.latch ? 1 : 0);
            if (now.latch) pulsedNow = true;
            period = PeriodFound(starts, pulsed, tolV, kSettledCurrent);
            if (period > 0) {
                settling = Settling::Periodic;
                break;
            }
            if (starts.size() % kBurstCycles == 0) {
                blocks.push_back(BlockOf(starts, immediate));
                if (SettledInTheMean(blocks)) {
                    settling = Settling::InTheMean;
                    break;
                }
            }
        } else if (now.latch && !in.mode.latch) {
            pulsedNow = true;
        }
    }

    // The window: whole patterns, at least 48 cycles, from the cycle that showed the repeat;
    // four blocks where the bursts are irregular.
    const int cycles =
        period > 0 ? period * ((kBurstCycles + period - 1) / period) : 4 * kBurstCycles;
    WindowMeter meter(circuit, chip);
    if (sim.State().mode.latch) meter.PulseBegins(sim.State().t);
    const std::size_t firstWindowCycle = pulsed.size();
    const double windowBound = sim.State().t + bounds.time;
    while (static_cast<int>(pulsed.size() - firstWindowCycle) < cycles &&
           sim.State().t < windowBound) {
        const Interval& in = sim.Step(windowBound);
        ++run.intervals;
        if (bounds.balance) total += IntervalEnergies(circuit, chip, in);
        meter.Add(in);
        AddSamples(run.steadyWave, sim, in, bounds.samples);
        const Mode& now = sim.State().mode;
        if (in.mode.latch && !now.latch) meter.PulseEnds(sim.State().t);
        if (CycleBegins(in.mode, now)) {
            cycleStart();
            if (now.latch) {
                pulsedNow = true;
                meter.PulseBegins(sim.State().t);
            }
        } else if (now.latch && !in.mode.latch) {
            pulsedNow = true;
            meter.PulseBegins(sim.State().t);
        }
    }
    const int measured = static_cast<int>(pulsed.size() - firstWindowCycle);
    run.steady = meter.Result(pulsed, std::max(measured, 1));
    run.steady.settling = settling;
    run.steady.period = period;
    run.simulated = sim.State().t;

    // Start-up: to 95 % of the settled mean, interpolated between cycle starts.
    const double target = 0.95 * run.steady.voutMean;
    for (std::size_t k = 1; k < starts.size(); ++k) {
        if (starts[k].vout < target) continue;
        const CycleStart& a = starts[k - 1];
        const CycleStart& b = starts[k];
        run.startUp.timeTo95 = a.t + (b.t - a.t) * (target - a.vout) / (b.vout - a.vout);
        break;
    }
    run.startUp.overshoot = std::max(0.0, voutHighest - run.steady.voutMean);

    if (bounds.balance) {
        const ConverterState& s = sim.State();
        const double stored = StoredEnergy(circuit, s.iL, s.vC);
        run.energyResidual = (total.source - total.load - total.Losses() - stored) / total.source;
    }
    return run;
}

}  // namespace corvalen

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

// The cycles of a block of 48: their output at the cycle starts, and whether the comparator
// delayed or skipped an on-time.
struct Block {
    double mean = 0, low = 0, high = 0;
    bool regulates = false;
};

// The last 48 cycle starts, and for each whether the latch set as it began.
Block BlockOf(const std::vector<CycleStart>& starts, const std::vector<char>& immediate) {
    Block block{0, 1e300, -1e300, false};
    for (std::size_t k = 1; k <= static_cast<std::size_t>(kBurstCycles); ++k) {
        const double vout = starts[starts.size() - k].vout;
        block.mean += vout / kBurstCycles;
        block.low = std::min(block.low, vout);
        block.high = std::max(block.high, vout);
        if (!immediate[immediate.size() - k]) block.regulates = true;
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

// Whether a form's slope changes sign over an interval: it peaks or dips inside.
bool Turns(const Interval& in, const Form& form) {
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
    return (slope(0) > 0) != (slope(in.length) > 0);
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

SteadyRun::SteadyRun(ConverterSimulator& sim, const RunBounds& bounds)
    : sim_(sim), bounds_(bounds) {}

void SteadyRun::Account(const Interval& in) {
    ++intervals_;
    if (bounds_.balance) total_ += IntervalEnergies(sim_.CircuitUsed(), sim_.Chip(), in);
}

void SteadyRun::CycleStarts() {
    if (!starts_.empty()) pulsed_.push_back(pulsedNow_ ? 1 : 0);
    pulsedNow_ = false;
    const ConverterState& s = sim_.State();
    starts_.push_back({s.t, s.iL, s.vC, sim_.PresentForms().vout.At(s.iL, s.vC, 0)});
}

void SteadyRun::Approach(Waveform& wave) {
    const double began = sim_.State().t;
    const double bound = began + bounds_.time;
    const double tolV = kSettledVoltage * std::max(sim_.CircuitUsed().vout, 1.0);
    const std::size_t firstCycle = starts_.size();
    std::vector<char> immediate;  // for each cycle start: the latch set as it began
    std::vector<Block> blocks;
    while (sim_.State().t < bound &&
           static_cast<int>(starts_.size() - firstCycle) < bounds_.cycles) {
        const Interval& in = sim_.Step(bound);
        Account(in);
        const std::array<double, 2>& end = in.finish;
        if (in.mode.conduction != Conduction::Idle) {
            inductorPeak_ = std::max(inductorPeak_, end[0]);
            if (in.mode.conduction == Conduction::Switch)
                switchPeak_ = std::max(switchPeak_, end[0]);
        }
        // The output's extremes: at an interval's ends (it steps at events by its ESR), or
        // inside where it turns there.
        const std::array<double, 2>& begin = in.trajectory.m[0];
        for (const double vout : {in.forms.vout.At(begin[0], begin[1], 0),
                                  in.forms.vout.At(end[0], end[1], in.length)}) {
            voutHigh_ = std::max(voutHigh_, vout);
            voutLow_ = std::min(voutLow_, vout);
        }
        if (Turns(in, in.forms.vout)) {
            const Extent extent = FormExtent(in, in.forms.vout);
            voutHigh_ = std::max(voutHigh_, extent.high);
            voutLow_ = std::min(voutLow_, extent.low);
        }
        AddSamples(wave, sim_, in, bounds_.samples);
        const Mode& now = sim_.State().mode;
        if (CycleBegins(in.mode, now)) {
            CycleStarts();
            immediate.push_back(now.latch ? 1 : 0);
            if (now.latch) pulsedNow_ = true;
            period_ = PeriodFound(starts_, pulsed_, tolV, kSettledCurrent);
            if (period_ > 0) {
                settling_ = Settling::Periodic;
                return;
            }
            if (immediate.size() % static_cast<std::size_t>(kBurstCycles) == 0) {
                blocks.push_back(BlockOf(starts_, immediate));
                if (SettledInTheMean(blocks)) {
                    settling_ = Settling::InTheMean;
                    return;
                }
            }
        } else if (now.latch && !in.mode.latch) {
            pulsedNow_ = true;
        }
    }
}

SteadyState SteadyRun::Window(Waveform& wave) {
    // Whole patterns, at least 48 cycles, from the cycle that showed the repeat; four blocks
    // where the bursts are irregular.
    const int cycles =
        period_ > 0 ? period_ * ((kBurstCycles + period_ - 1) / period_) : 4 * kBurstCycles;
    WindowMeter meter(sim_.CircuitUsed(), sim_.Chip());
    if (sim_.State().mode.latch) meter.PulseBegins(sim_.State().t);
    const std::size_t firstWindowCycle = pulsed_.size();
    const double bound = sim_.State().t + bounds_.time;
    while (static_cast<int>(pulsed_.size() - firstWindowCycle) < cycles && sim_.State().t < bound) {
        const Interval& in = sim_.Step(bound);
        Account(in);
        meter.Add(in);
        AddSamples(wave, sim_, in, bounds_.samples);
        const Mode& now = sim_.State().mode;
        if (in.mode.latch && !now.latch) meter.PulseEnds(sim_.State().t);
        if (CycleBegins(in.mode, now)) {
            CycleStarts();
            if (now.latch) {
                pulsedNow_ = true;
                meter.PulseBegins(sim_.State().t);
            }
        } else if (now.latch && !in.mode.latch) {
            pulsedNow_ = true;
            meter.PulseBegins(sim_.State().t);
        }
    }
    const int measured = static_cast<int>(pulsed_.size() - firstWindowCycle);
    SteadyState steady = meter.Result(pulsed_, std::max(measured, 1));
    steady.settling = settling_;
    steady.period = period_;
    return steady;
}

double SteadyRun::EnergyResidual() const {
    const ConverterState& s = sim_.State();
    const double stored = StoredEnergy(sim_.CircuitUsed(), s.iL, s.vC);
    return (total_.source - total_.load - total_.Losses() - stored) / total_.source;
}

double SteadyRun::LastOutside(double low, double high) const {
    for (auto k = starts_.rbegin(); k != starts_.rend(); ++k) {
        if (k->vout < low || k->vout > high) return k->t;
    }
    return starts_.empty() ? sim_.State().t : starts_.front().t;
}

double SteadyRun::FirstReaching(double target) const {
    for (std::size_t k = 1; k < starts_.size(); ++k) {
        if (starts_[k].vout < target) continue;
        const CycleStart& a = starts_[k - 1];
        const CycleStart& b = starts_[k];
        return a.t + (b.t - a.t) * (target - a.vout) / (b.vout - a.vout);
    }
    return sim_.State().t;
}

EndRun RunEnd(const Circuit& circuit, const ChipModel& chip, const RunBounds& bounds) {
    ConverterSimulator sim(circuit, chip);
    SteadyRun steady(sim, bounds);
    EndRun run;
    steady.Approach(run.startUpWave);
    run.steady = steady.Window(run.steadyWave);
    run.simulated = sim.State().t;
    run.intervals = steady.Intervals();
    run.startUp.timeTo95 = steady.FirstReaching(0.95 * run.steady.voutMean);
    run.startUp.overshoot = std::max(0.0, steady.VoutHigh() - run.steady.voutHigh);
    run.startUp.inductorPeak = steady.InductorPeak();
    run.startUp.switchPeak = steady.SwitchPeak();
    if (bounds.balance) run.energyResidual = steady.EnergyResidual();
    return run;
}

}  // namespace corvalen

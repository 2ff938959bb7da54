// SPDX-License-Identifier: MIT
// Stepping the converter from event to event, and the modes each event leads to.
#include "core/simulation/converter_simulator.h"

#include <algorithm>
#include <cmath>

namespace corvalen {
namespace {

Polynomial Constant(double value) {
    Polynomial p;
    p.terms = 1;
    p.c[0] = value;
    return p;
}

Polynomial Line(double value, double slope) {
    Polynomial p;
    p.terms = 2;
    p.c[0] = value;
    p.c[1] = slope;
    return p;
}

}  // namespace

ConverterSimulator::ConverterSimulator(const Circuit& circuit, const ChipModel& chip)
    : circuit_(circuit), chip_(chip) {
    Settle();
}

const ModeForms& ConverterSimulator::FormsOf(const Mode& mode) const {
    if (mode.rising) {
        rising_ = FormsFor(circuit_, chip_, mode, state_.t);
        return rising_;
    }
    const int key = static_cast<int>(mode.conduction) | mode.chipOn << 2 | mode.charging << 3 |
                    mode.latch << 4 | mode.limiting << 5 | mode.saturated << 6 |
                    mode.belowKnee << 7;
    const auto index = static_cast<std::size_t>(key);
    if (!keptFilled_[index]) {
        kept_[index] = FormsFor(circuit_, chip_, mode, 0);
        keptFilled_[index] = true;
    }
    return kept_[index];
}

void ConverterSimulator::ChangeLoad(const Load& load) {
    keptFilled_.assign(kModes, false);
    circuit_.load = load;
    state_.mode.belowKnee = false;
    Settle();
}

void ConverterSimulator::ChangeSource(double vin) {
    keptFilled_.assign(kModes, false);
    circuit_.vin = vin;
    Settle();
}

bool ConverterSimulator::ConductsFromRest(Conduction conduction) const {
    Mode mode = state_.mode;
    mode.conduction = conduction;
    return FormsOf(mode).vL.At(0, state_.vC, 0) > 0;
}

// Each condition changes the mode where its event function has reached zero; leaving a region
// needs the function strictly past zero, so that a state exactly at a threshold does not flip
// back and forth.
void ConverterSimulator::Settle() {
    Mode& mode = state_.mode;
    const double high = chip_.lowThreshold + chip_.swing;
    constexpr int kMostPasses = 8;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        const Mode before = mode;
        mode.rising = circuit_.vinRise > 0 && state_.t < circuit_.vinRise;
        state_.iL = std::max(state_.iL, 0.0);
        if (mode.latch && (state_.iL > 0 || ConductsFromRest(Conduction::Switch))) {
            mode.conduction = Conduction::Switch;
        } else if (!mode.latch && (state_.iL > 0 || (circuit_.topology == Topology::StepUp &&
                                                     ConductsFromRest(Conduction::Diode)))) {
            mode.conduction = Conduction::Diode;
        } else {
            mode.conduction = Conduction::Idle;
        }
        forms_ = FormsOf(mode);
        const ModeForms& forms = forms_;
        const auto now = [this](const Form& form) { return form.At(state_.iL, state_.vC, 0); };
        const double supply = now(forms.supply);
        if (!mode.chipOn && supply >= chip_.startSupply) {
            mode.chipOn = true;
            mode.charging = true;
        } else if (mode.chipOn && supply < chip_.stopSupply) {
            mode.chipOn = false;
            mode.charging = true;
            mode.latch = false;
        }
        if (mode.chipOn) {
            if (mode.charging && state_.vCT >= high) {
                mode.charging = false;
                mode.latch = false;
            } else if (!mode.charging && state_.vCT <= chip_.lowThreshold) {
                mode.charging = true;
            }
            if (mode.charging && !mode.latch && now(forms.feedback) <= chip_.reference) {
                mode.latch = true;
            }
        }
        const double sense = circuit_.rsc * now(forms.isense);
        if (!mode.chipOn || !mode.charging) {
            mode.limiting = false;
        } else if (!mode.limiting && sense >= chip_.senseThreshold) {
            mode.limiting = true;
        } else if (mode.limiting && sense < chip_.senseThreshold) {
            mode.limiting = false;
        }
        if (!mode.saturated && state_.iL >= circuit_.saturationCurrent) {
            mode.saturated = true;
        } else if (mode.saturated && state_.iL < circuit_.saturationCurrent) {
            mode.saturated = false;
        }
        if (circuit_.load.kind == Load::Kind::Current) {
            const double vout = now(forms.vout);
            if (!mode.belowKnee && vout <= circuit_.load.knee) {
                mode.belowKnee = true;
            } else if (mode.belowKnee && vout > circuit_.load.knee) {
                mode.belowKnee = false;
            }
        }
        if (mode == before) return;
    }
}

Polynomial ConverterSimulator::RampAlong(const Trajectory& trajectory,
                                         const ModeForms& forms) const {
    const Mode& mode = state_.mode;
    if (!mode.chipOn) return Constant(state_.vCT);
    const double ct = circuit_.ct;  // pF: a current in uA moves it by uA / pF V per us
    if (!mode.charging) return Line(state_.vCT, -chip_.dischargeCurrent / ct);
    if (!mode.limiting) return Line(state_.vCT, chip_.chargeCurrent / ct);
    // The extra current follows the sense voltage beyond its threshold: integrate its series.
    const Polynomial sense = forms.isense.Along(trajectory);
    Polynomial ramp;
    ramp.terms = std::min(sense.terms + 1, kMostTerms);
    ramp.c[0] = state_.vCT;
    const double gain = chip_.limitGain * circuit_.rsc / ct;
    for (int j = 0; j + 1 < ramp.terms; ++j) ramp.c[j + 1] = gain * sense.c[j] / (j + 1);
    ramp.c[1] += (chip_.chargeCurrent - chip_.limitGain * chip_.senseThreshold) / ct;
    return ramp;
}

const Interval& ConverterSimulator::Step(double until) {
    interval_.mode = state_.mode;
    interval_.forms = forms_;
    const Mode& mode = interval_.mode;
    const ModeForms& forms = interval_.forms;
    const LinearSystem system = EquationsOf(circuit_, mode, forms);
    double best = until - state_.t;
    EventKind end = EventKind::Until;
    if (mode.rising && circuit_.vinRise - state_.t <= best) {
        best = circuit_.vinRise - state_.t;
        end = EventKind::RiseEnd;
    }
    if (const double reach = Reach(system); reach < best) {
        best = reach;
        end = EventKind::Reach;
    }
    const double high = chip_.lowThreshold + chip_.swing;
    // Outside the current limit the ramp is a straight line: its end is known before the
    // trajectory is, and the trajectory need reach no further. Within it the extra current only
    // hastens the ramp, so the line's end is a bound.
    if (mode.chipOn) {
        const double ct = circuit_.ct;
        const double toEnd = mode.charging
                                 ? (high - state_.vCT) * ct / chip_.chargeCurrent
                                 : (state_.vCT - chip_.lowThreshold) * ct / chip_.dischargeCurrent;
        if (toEnd < best) {
            best = toEnd;
            end = mode.limiting   ? EventKind::Reach
                  : mode.charging ? EventKind::RampTop
                                  : EventKind::RampBottom;
        }
    }
    interval_.trajectory = Solve(system, {state_.iL, state_.vC}, best);
    const Trajectory& trajectory = interval_.trajectory;
    interval_.ramp = RampAlong(trajectory, forms);
    const Polynomial& ramp = interval_.ramp;
    const auto consider = [&best, &end](const Polynomial& f, EventKind kind) {
        double at = 0;
        if (FirstCrossing(f, best, kEventTolerance, at) && at < best) {
            best = at;
            end = kind;
        }
    };
    // How far each state can move over the interval: a form that starts further from zero
    // than its states can bring it needs no series of its own.
    std::array<double, 2> reach{0, 0};
    double power = 1;
    for (int j = 1; j < trajectory.terms; ++j) {
        power *= best;
        reach[0] += std::fabs(trajectory.m[j][0]) * power;
        reach[1] += std::fabs(trajectory.m[j][1]) * power;
    }
    const double iL0 = state_.iL, vC0 = state_.vC;
    const auto considerForm = [&](const Form& form, double scale, double add, EventKind kind) {
        const double start = scale * form.At(iL0, vC0, 0) + add;
        const double moves =
            std::fabs(scale) * (std::fabs(form.iL) * reach[0] + std::fabs(form.vC) * reach[1] +
                                std::fabs(form.slope) * best);
        if (start > moves) return;
        consider(
            Form{scale * form.iL, scale * form.vC, scale * form.k + add, scale * form.slope}.Along(
                trajectory),
            kind);
    };

    if (mode.chipOn && mode.charging) {
        if (mode.limiting) {
            Polynomial left = ramp;
            for (int j = 0; j < left.terms; ++j) left.c[j] = -left.c[j];
            left.c[0] += high;
            consider(left, EventKind::RampTop);
        }
        if (!mode.latch) considerForm(forms.feedback, 1, -chip_.reference, EventKind::Comparator);
        const double rsc = circuit_.rsc;
        const double threshold = chip_.senseThreshold;
        considerForm(forms.isense, mode.limiting ? rsc : -rsc,
                     mode.limiting ? -threshold : threshold, EventKind::Sense);
    }
    const Form current{1, 0, 0, 0};
    if (mode.conduction != Conduction::Idle) {
        considerForm(current, 1, 0, EventKind::CurrentZero);
        if (std::isfinite(circuit_.saturationCurrent)) {
            const double isat = circuit_.saturationCurrent;
            considerForm(current, mode.saturated ? 1 : -1, mode.saturated ? -isat : isat,
                         EventKind::Saturation);
        }
    } else if (mode.latch || circuit_.topology == Topology::StepUp) {
        // An idle inductor conducts again once the voltage across it would drive current.
        Mode next = mode;
        next.conduction = mode.latch ? Conduction::Switch : Conduction::Diode;
        const Form vL = FormsOf(next).vL;
        considerForm(Form{0, vL.vC, vL.k, vL.slope}, -1, 0, EventKind::Forward);
    }
    if (circuit_.load.kind == Load::Kind::Current) {
        const double knee = circuit_.load.knee;
        considerForm(forms.vout, mode.belowKnee ? -1 : 1, mode.belowKnee ? knee : -knee,
                     EventKind::Knee);
    }
    considerForm(forms.supply, mode.chipOn ? 1 : -1,
                 mode.chipOn ? -chip_.stopSupply : chip_.startSupply, EventKind::Supply);

    std::array<double, 2> y = trajectory.At(best);
    if (mode.conduction == Conduction::Idle) y[0] = 0;
    interval_.start = state_.t;
    interval_.finish = y;
    interval_.length = best;
    interval_.end = end;

    state_.t = end == EventKind::Until     ? until
               : end == EventKind::RiseEnd ? circuit_.vinRise
                                           : state_.t + best;
    state_.iL = y[0];
    state_.vC = y[1];
    state_.vCT = ramp.At(best);
    switch (end) {
        case EventKind::RampTop:
            state_.vCT = high;
            break;
        case EventKind::RampBottom:
            state_.vCT = chip_.lowThreshold;
            break;
        case EventKind::CurrentZero:
            state_.iL = 0;
            break;
        default:
            break;
    }
    Settle();
    return interval_;
}

}  // namespace corvalen

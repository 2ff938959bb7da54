// SPDX-License-Identifier: MIT
// The MC34063's figures at each corner, from onsemi MC34063A/D Rev. 25 unless marked assumed.
#include "core/simulation/chip_model.h"

namespace corvalen {
namespace {

// Ichg 24/35/42 uA and Idischg 140/220/260 uA (min/typ/max), Electrical Characteristics.
// The swing follows from the design table's CT = 4.0e-5 ton (uF, us), 40 pF per us of on-time:
// with the typical Ichg, ton = CT swing / Ichg gives swing = 35 uA / (40 pF/us) = 0.875 V
// (derived). Where the ramp lies is not given; only the swing matters, and the first ramp, from
// an empty CT, starts at 0 V.
constexpr double kSwing = 0.875;        // V, derived
constexpr double kLowThreshold = 0.75;  // V, assumed
// Vipk(sense) 250/300/350 mV. The extra charging current beyond it: assumed, 5 mA for 50 mV,
// which ends a ramp within a fraction of a microsecond.
constexpr double kLimitGain = 5000.0 / 0.05;  // uA per V, assumed
// VCE(sat) at 1 A: 1.0 typ / 1.3 max V as an emitter follower (the Darlington), 0.45 / 0.7 V
// with forced drive. The follower's offset is Q1's base-emitter drop, 0.7 V: the 100 Ohm from
// its base to its emitter takes about 7 mA before Q1 conducts (Notes 6-8, derived). A saturated
// switch with forced drive has no low-current figure: assumed a resistance through the origin.
constexpr double kFollowerOffset = 0.7;         // V, derived
constexpr double kFollowerAt1A[] = {1.0, 1.3};  // V, typical and maximum
constexpr double kForcedAt1A[] = {0.45, 0.7};   // V, typical and maximum
// The forced drive's current, about (Vin - 1.3 V) / Rb with 1.3 V the sense drop and two
// base-emitter drops: 1.0 V beyond pin 7 once the 0.3 V sense drop is counted apart (derived).
constexpr double kDriverDrop = 1.0;  // V
// ICC at most 4.0 mA (onsemi); 2.5 mA typical (ST MC34063A/E).
constexpr double kSupplyTypical = 0.0025, kSupplyMax = 0.004;  // A
// The comparator's input bias current: at most 400 nA; no typical figure is given, so the
// typical and minimum corners assume none.
constexpr double kBiasMax = 400e-9;  // A
// VCC operating from 3.0 V. The chip has no stated under-voltage lock-out: it is assumed to run
// from 3.0 V and to stop below 2.9 V, so that a sagging supply does not make it chatter.
constexpr double kStartSupply = 3.0, kStopSupply = 2.9;  // V, the stop assumed

ChipModel Corner(double charge, double discharge, double reference, double sense, double follower,
                 double forced, double supply, double bias) {
    return ChipModel{.chargeCurrent = charge,
                     .dischargeCurrent = discharge,
                     .lowThreshold = kLowThreshold,
                     .swing = kSwing,
                     .reference = reference,
                     .biasCurrent = bias,
                     .senseThreshold = sense,
                     .limitGain = kLimitGain,
                     .followerOffset = kFollowerOffset,
                     .followerSlope = (follower - kFollowerOffset) / 1.0,
                     .forcedOffset = 0.0,
                     .forcedSlope = forced / 1.0,
                     .driverDrop = kDriverDrop,
                     .supplyCurrent = supply,
                     .startSupply = kStartSupply,
                     .stopSupply = kStopSupply};
}

}  // namespace

std::string_view ChipCornerName(ChipCorner corner) {
    switch (corner) {
        case ChipCorner::Min:
            return "min";
        case ChipCorner::Max:
            return "max";
        case ChipCorner::Typical:
            break;
    }
    return "typ";
}

ChipModel ChipAt(ChipCorner corner) {
    // Vth 1.225/1.25/1.275 V at 25 degrees C. The minimum and typical corners keep the typical
    // saturation and supply current, which have no lower figure.
    switch (corner) {
        case ChipCorner::Min:
            return Corner(24, 140, 1.225, 0.25, kFollowerAt1A[0], kForcedAt1A[0], kSupplyTypical,
                          0);
        case ChipCorner::Max:
            return Corner(42, 260, 1.275, 0.35, kFollowerAt1A[1], kForcedAt1A[1], kSupplyMax,
                          kBiasMax);
        case ChipCorner::Typical:
            break;
    }
    return Corner(35, 220, 1.25, 0.30, kFollowerAt1A[0], kForcedAt1A[0], kSupplyTypical, 0);
}

double FreeRunningFrequency(const ChipModel& chip, double ctPicofarads) {
    // pF x V / uA = us.
    const double period =
        ctPicofarads * chip.swing * (1.0 / chip.chargeCurrent + 1.0 / chip.dischargeCurrent);
    return 1000.0 / period;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The figures of one end of the input range, as every front end lays them out.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/analysis/as_built.h"

namespace corvalen {

// The figures of one end of the input range, as every front end lays them out: the JSON key,
// the caption of a table row, and the decimals a table shows.
struct PointFigure {
    std::string_view key;
    std::string_view caption;
    double OperatingPoint::*member;
    int decimals;
};

inline constexpr std::array<PointFigure, 17> kPointFigures{{
    {"Vin", "Vin (V)", &OperatingPoint::Vin, 2},
    {"Freq", "Freq (kHz)", &OperatingPoint::Freq, 2},
    {"Ton", "Ton (us)", &OperatingPoint::Ton, 2},
    {"Toff", "Toff (us)", &OperatingPoint::Toff, 2},
    {"ratio", "Ton/Toff", &OperatingPoint::ratio, 2},
    {"duty", "Duty cycle", &OperatingPoint::duty, 3},
    {"Ipk", "Peak for Iout (mA)", &OperatingPoint::Ipk, 0},
    {"Lmin", "L(min) (uH)", &OperatingPoint::Lmin, 2},
    {"COmin", "CO(min) (uF)", &OperatingPoint::COmin, 2},
    {"on_time_peak", "One on-time reaches (mA)", &OperatingPoint::onTimePeak, 0},
    {"switch_peak", "Switch peak (mA)", &OperatingPoint::switchPeak, 0},
    {"switch_voltage", "Switch off-state (V)", &OperatingPoint::switchVoltage, 2},
    {"diode_voltage", "Diode reverse (V)", &OperatingPoint::diodeVoltage, 2},
    {"diode_average", "Diode average (mA)", &OperatingPoint::diodeAverage, 0},
    {"chip_supply", "Across the chip (V)", &OperatingPoint::chipSupply, 2},
    {"chip_power", "Chip dissipation (W)", &OperatingPoint::chipPower, 3},
    {"rsc_power", "Rsc dissipation (W)", &OperatingPoint::rscPower, 3},
}};

// The parts a converter is built with, by name, in the order the front ends list them.
inline constexpr std::array<std::pair<std::string_view, double BuildParts::*>, 6> kBuildParts{{
    {"CT", &BuildParts::CT},
    {"L", &BuildParts::L},
    {"CO", &BuildParts::CO},
    {"Rsc", &BuildParts::Rsc},
    {"R1", &BuildParts::R1},
    {"R2", &BuildParts::R2},
}};

}  // namespace corvalen

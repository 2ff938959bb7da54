#pragma once

#include <array>
#include <string_view>

#include "as_built.h"

namespace corvalen {

// The figures of one end of the input range: the JSON key, the text report's caption, and the
// decimals it shows.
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

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The texts of the window's fields, for the front ends that have no window.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/converter/calculate.h"

namespace corvalen {

// The texts of the window's fields, for the front ends that have no window. The window's form
// description holds the same texts; a test keeps the two equal.

// What each parameter field holds when the window opens.
constexpr std::string_view StartupText(ParamField field) {
    constexpr std::array<std::string_view, 8> kTexts{"10",  "5",   "100", "0.7",
                                                     "0.2", "500", "500", "10"};
    return kTexts[static_cast<std::size_t>(field)];
}

// The caption of each result field's label.
constexpr std::string_view ResultCaption(ResultField field) {
    constexpr std::array<std::string_view, 7> kCaptions{
        "Freq.(KHz)", "Ton(us)", "Toff(us)", "L(uH)", "CO(uF)", "Rsc(om)", "R2(Kom)"};
    return kCaptions[static_cast<std::size_t>(field)];
}

// The short names of the fields, as the code and the command line name them.
constexpr std::string_view ParamName(ParamField field) {
    constexpr std::array<std::string_view, 8> kNames{"Vin",  "Vout", "Vrip", "VF",
                                                     "Vsat", "CT",   "Io",   "R1"};
    return kNames[static_cast<std::size_t>(field)];
}

constexpr std::string_view ResultName(ResultField field) {
    constexpr std::array<std::string_view, 7> kNames{"Freq", "Ton", "Toff", "L", "CO", "Rsc", "R2"};
    return kNames[static_cast<std::size_t>(field)];
}

// What each field holds, in words, and its unit (UTF-8), for the notes and the copied design.
constexpr std::string_view ParamQuantity(ParamField field) {
    constexpr std::array<std::string_view, 8> kQuantities{"Minimum input voltage",
                                                          "Output voltage",
                                                          "Output ripple",
                                                          "Forward voltage of the diode (1N5819)",
                                                          "Saturation voltage of the switch (Q1)",
                                                          "Timing capacitor",
                                                          "Output current",
                                                          "Feedback resistor R1"};
    return kQuantities[static_cast<std::size_t>(field)];
}

constexpr std::string_view ParamUnit(ParamField field) {
    constexpr std::array<std::string_view, 8> kUnits{"V", "V", "mV", "V", "V", "pF", "mA", "kΩ"};
    return kUnits[static_cast<std::size_t>(field)];
}

constexpr std::string_view ResultQuantity(ResultField field) {
    constexpr std::array<std::string_view, 7> kQuantities{"Switching frequency",
                                                          "On-time",
                                                          "Off-time",
                                                          "Inductor",
                                                          "Output capacitor",
                                                          "Current-sense resistor",
                                                          "Feedback resistor R2"};
    return kQuantities[static_cast<std::size_t>(field)];
}

constexpr std::string_view ResultUnit(ResultField field) {
    constexpr std::array<std::string_view, 7> kUnits{"kHz", "µs", "µs", "µH", "µF", "Ω", "kΩ"};
    return kUnits[static_cast<std::size_t>(field)];
}

inline constexpr std::array kTopologies{Topology::StepDown, Topology::StepUp, Topology::Inverter};

// The circuit's name in running text and on the command line: "step-down", "step-up", "inverter".
constexpr std::string_view TopologyName(Topology topology) {
    constexpr std::array<std::string_view, 3> kNames{"step-down", "step-up", "inverter"};
    return kNames[static_cast<std::size_t>(topology)];
}

}  // namespace corvalen

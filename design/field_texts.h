#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "calculate.h"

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

}  // namespace corvalen

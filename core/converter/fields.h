// SPDX-License-Identifier: MIT
// The parameter fields, in the order in which the calculation reads them.
#pragma once

#include <array>
#include <string_view>

#include "core/converter/design.h"

namespace corvalen {

// The parameter fields, in the order in which the calculation reads them.
enum class ParamField { Vin, Vout, Vrip, VF, Vsat, CT, Io, R1 };
// The result fields, in the order in which the calculation shows them.
enum class ResultField { Freq, Ton, Toff, L, CO, Rsc, R2 };

inline constexpr std::array kParamFields{ParamField::Vin, ParamField::Vout, ParamField::Vrip,
                                         ParamField::VF,  ParamField::Vsat, ParamField::CT,
                                         ParamField::Io,  ParamField::R1};
inline constexpr std::array kResultFields{ResultField::Freq, ResultField::Ton, ResultField::Toff,
                                          ResultField::L,    ResultField::CO,  ResultField::Rsc,
                                          ResultField::R2};

// The member of DesignParams that each field fills, and of DesignResults that each shows, indexed
// by the field.
inline constexpr std::array kParamMembers{
    &DesignParams::Vin,  &DesignParams::Vout, &DesignParams::Vrip, &DesignParams::VF,
    &DesignParams::Vsat, &DesignParams::CT,   &DesignParams::Io,   &DesignParams::R1};
inline constexpr std::array kResultMembers{
    &DesignResults::Freq, &DesignResults::Ton, &DesignResults::Toff, &DesignResults::L,
    &DesignResults::CO,   &DesignResults::Rsc, &DesignResults::R2};

inline constexpr std::string_view kInvalidParamMessage = "Invalid Paramater !";
inline constexpr int kResultDecimals = 2;

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// The number reader over an extended type, for both extended types.
#pragma once

#include <string_view>

#include "core/numeric/extended.h"
#include "core/text/parse_number.h"

// The number reader over an extended type F, so that the hardware and the software extended
// arithmetic can be compared in one program; ParseNumber uses `Extended`.
namespace corvalen::number_parser {

template <typename F>
NumberPrefix ReadPrefix(std::string_view text);
template <typename F>
double Parse(std::string_view text);

}  // namespace corvalen::number_parser

#pragma once

#include <string_view>

#include "extended.h"

// The number reader over an extended type F, so that the hardware and the software extended
// arithmetic can be compared in one program; ParseNumber uses `Extended`.
namespace corvalen::number_parser {

template <typename F>
double Parse(std::string_view text);

}  // namespace corvalen::number_parser

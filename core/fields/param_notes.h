// SPDX-License-Identifier: MIT
// Notes on a parameter field for the front ends, in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/converter/calculate.h"

namespace corvalen {

// Notes on a parameter field for the front ends, in UTF-8; they change nothing that is read.

// The field's quantity, unit and range for `topology`, as "Output voltage in V: -35 to -3 for the
// inverter". A bound that rests on the Vin read earlier says so and gives the value that
// `vinText` reads as now.
std::string RangeNote(Topology topology, ParamField field, std::string_view vinText);

// When the reader ignores more than white space at the end of `text`: what it reads, where the
// ignored text begins, and, for the common slips (a decimal comma, a digit group, a unit or an SI
// prefix, a part code such as "4k7"), the text to write instead, as "Read as 12; the text from
// "," on is ignored (a decimal comma? write 12.5)". Nothing when the whole text is read.
std::optional<std::string> MisreadNote(ParamField field, std::string_view text);

}  // namespace corvalen

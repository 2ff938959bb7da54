// SPDX-License-Identifier: MIT
// The texts of the eight parameter fields, in the order of ParamField.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/converter/design.h"
#include "core/converter/fields.h"
#include "core/converter/ranges.h"

namespace corvalen {

// The texts of the eight parameter fields, in the order of ParamField.
using ParamTexts = std::array<std::string, 8>;

// Why the calculation refused a field.
enum class RefusalReason {
    // The value lies outside the field's range for the circuit.
    OutOfRange,
    // A step-down output at or above Vin - Vsat, in range yet leaving no off-time and a zero or
    // negative inductor: no design.
    NoOffTime,
};

struct Refusal {
    ParamField field;
    RefusalReason reason;
    // The field's range for the circuit, resting on the Vin read before it.
    ParamRange range;
};

// How a calculation ends that raised no fault: the design, or the field it refused and why.
using CalculationOutcome = std::variant<CalculatedDesign, Refusal>;

// Reads one field's text as the window's field reads it (ParseNumber) into its member of
// `params`, checked against its range for `topology`, which for Vout rests on the Vin already in
// `params`. Returns what refuses it, and stores nothing then. A not-a-number raises EInvalidOp,
// as the window's ordered comparison with the bound does.
std::optional<Refusal> ReadField(Topology topology, ParamField field, std::string_view text,
                                 DesignParams& params);

// Designs `topology` for parameters that were all read, or refuses the step-down's Vout that
// leaves no off-time. Faults as the designs raise them.
CalculationOutcome DesignRead(Topology topology, const DesignParams& params);

// The calculate procedure: reads the eight texts in the order of ParamField, stops at the first
// that is refused, then designs `topology`. Faults as ReadField and the designs raise them.
CalculationOutcome Calculate(Topology topology, const ParamTexts& texts);

// What a result field shows of a value: kResultDecimals decimals, as the window writes them.
std::string ResultText(double value);
// The seven result texts of a design, in the order of ResultField.
std::array<std::string, 7> ResultTexts(const DesignResults& results);

}  // namespace corvalen

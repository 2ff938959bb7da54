// SPDX-License-Identifier: MIT
// Implements calculate.h: the texts of the eight parameter fields, in the order of ParamField.
#include "core/converter/calculate.h"

#include <cmath>

#include "core/converter/designs.h"
#include "core/converter/formulas.h"
#include "core/numeric/faults.h"
#include "core/numeric/fp_environment.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"

namespace corvalen {

std::optional<Refusal> ReadField(Topology topology, ParamField field, std::string_view text,
                                 DesignParams& params) {
    const ParamRange range = RangeOf(topology, field, params.Vin);
    const double read = ParseNumber(text);
    // The window compares with its bounds, lower first: an ordered comparison with a
    // not-a-number is an invalid operation.
    if (std::isnan(read) && (range.lower || range.upper)) throw EInvalidOp();
    if (!InRange(read, range)) return Refusal{field, RefusalReason::OutOfRange, range};
    params.*kParamMembers[static_cast<std::size_t>(field)] = read;
    return std::nullopt;
}

CalculationOutcome DesignRead(Topology topology, const DesignParams& params) {
    EnterCalculationEnvironment();
    if (topology == Topology::StepDown && !formulas::StepDownHasOffTime<Extended>(params)) {
        return Refusal{ParamField::Vout, RefusalReason::NoOffTime,
                       RangeOf(topology, ParamField::Vout, params.Vin)};
    }
    return CalculatedDesign{params, DesignFor(topology, params)};
}

CalculationOutcome Calculate(Topology topology, const ParamTexts& texts) {
    EnterCalculationEnvironment();
    DesignParams params{};
    for (const ParamField field : kParamFields) {
        if (std::optional<Refusal> refusal =
                ReadField(topology, field, texts[static_cast<std::size_t>(field)], params)) {
            return *refusal;
        }
    }
    return DesignRead(topology, params);
}

std::string ResultText(double value) { return FixedTextNearest19(value, kResultDecimals); }

std::array<std::string, 7> ResultTexts(const DesignResults& results) {
    std::array<std::string, 7> texts;
    for (const ResultField field : kResultFields) {
        const auto index = static_cast<std::size_t>(field);
        texts[index] = ResultText(results.*kResultMembers[index]);
    }
    return texts;
}

}  // namespace corvalen

#include "core/converter/calculate.h"

#include <array>
#include <cmath>

#include "core/converter/designs.h"
#include "core/converter/formulas.h"
#include "core/numeric/faults.h"
#include "core/numeric/fp_environment.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"

namespace corvalen {
namespace {

// An ordered comparison with a not-a-number is an invalid operation.
bool OrderedLess(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) throw EInvalidOp();
    return a < b;
}

void RejectField(CalcWindow& window, ParamField field) {
    window.ShowMessage(std::string(kInvalidParamMessage));
    window.FocusEdit(field);
}

}  // namespace

bool ReadParam(CalcWindow& window, ParamField edit, double& value, std::optional<double> lower,
               std::optional<double> upper) {
    const double read = ParseNumber(window.EditText(edit));
    // Both bounds are tested, lower first, so a not-a-number faults on the first comparison.
    const bool belowLower = lower && OrderedLess(read, *lower);
    const bool aboveUpper = upper && OrderedLess(*upper, read);
    if (belowLower || aboveUpper) {
        RejectField(window, edit);
        return false;
    }
    value = read;
    return true;
}

void ShowResult(CalcWindow& window, ResultField field, int decimals, double value) {
    window.SetResultText(field, FixedTextNearest19(value, decimals));
}

std::optional<CalculatedDesign> Calculate(CalcWindow& window, Topology topology) {
    EnterCalculationEnvironment();
    DesignParams params{};
    for (const ParamField field : kParamFields) {
        const ParamRange range = RangeOf(topology, field, params.Vin);
        double& member = params.*kParamMembers[static_cast<std::size_t>(field)];
        if (!ReadParam(window, field, member, range.lower, range.upper)) return std::nullopt;
    }
    // A step-down output at or above Vin - Vsat leaves no off-time and a zero or negative
    // inductor: no design, so Vout is rejected like a value out of range.
    if (topology == Topology::StepDown && !formulas::StepDownHasOffTime<Extended>(params)) {
        RejectField(window, ParamField::Vout);
        return std::nullopt;
    }
    const DesignResults results = DesignFor(topology, params);
    for (const ResultField field : kResultFields) {
        ShowResult(window, field, kResultDecimals,
                   results.*kResultMembers[static_cast<std::size_t>(field)]);
    }
    return CalculatedDesign{params, results};
}

}  // namespace corvalen

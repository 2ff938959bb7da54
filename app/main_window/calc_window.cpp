// SPDX-License-Identifier: MIT
// Implements calc_window.h: the five operations of the window that the calculate command needs.
#include "app/main_window/calc_window.h"

#include <algorithm>
#include <variant>

#include "core/numeric/fp_environment.h"

namespace corvalen {
namespace {

void RejectField(CalcWindow& window, ParamField field) {
    window.ShowMessage(std::string(kInvalidParamMessage));
    window.FocusEdit(field);
}

}  // namespace

bool ReadParam(CalcWindow& window, Topology topology, ParamField edit, DesignParams& params) {
    if (ReadField(topology, edit, window.EditText(edit), params)) {
        RejectField(window, edit);
        return false;
    }
    return true;
}

void ShowResult(CalcWindow& window, ResultField field, double value) {
    window.SetResultText(field, ResultText(value));
}

std::optional<CalculatedDesign> Calculate(CalcWindow& window, Topology topology) {
    EnterCalculationEnvironment();
    DesignParams params{};
    // In reading order, up to the first that is refused.
    const bool allRead =
        std::all_of(kParamFields.begin(), kParamFields.end(),
                    [&](ParamField field) { return ReadParam(window, topology, field, params); });
    if (!allRead) return std::nullopt;
    const CalculationOutcome outcome = DesignRead(topology, params);
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        RejectField(window, refusal->field);
        return std::nullopt;
    }
    const auto& design = std::get<CalculatedDesign>(outcome);
    for (const ResultField field : kResultFields) {
        ShowResult(window, field, design.results.*kResultMembers[static_cast<std::size_t>(field)]);
    }
    return design;
}

}  // namespace corvalen

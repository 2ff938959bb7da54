// SPDX-License-Identifier: MIT
// The five operations of the window that the calculate command needs.
#pragma once

#include <optional>
#include <string>

#include "core/converter/calculate.h"

namespace corvalen {

// The five operations of the window that the calculate command needs.
class CalcWindow {
  public:
    CalcWindow() = default;
    CalcWindow(const CalcWindow&) = delete;
    CalcWindow& operator=(const CalcWindow&) = delete;

    // The edit's current text as bytes; an empty edit gives an empty text.
    [[nodiscard]] virtual std::string EditText(ParamField field) const = 0;
    virtual void SetResultText(ResultField field, const std::string& text) = 0;
    // Shows the modal message box and returns when the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // Gives the edit the keyboard focus with its whole text selected.
    virtual void FocusEdit(ParamField field) = 0;
    // The circuit of the tab in front, if any.
    [[nodiscard]] virtual std::optional<Topology> ActivePage() const = 0;

  protected:
    ~CalcWindow() = default;
};

// Reads one edit through the core's ReadField into `params`. On a refusal it shows the message,
// then focuses the edit, and returns false. A not-a-number raises EInvalidOp.
bool ReadParam(CalcWindow& window, Topology topology, ParamField edit, DesignParams& params);

void ShowResult(CalcWindow& window, ResultField field, double value);

// The core's calculate procedure on the window: reads the edits in order, stops at the first
// that is refused, designs `topology` and shows the seven results. Nothing is shown unless every
// result has been computed. Returns what was read and stored, or nothing when a field failed.
std::optional<CalculatedDesign> Calculate(CalcWindow& window, Topology topology);

}  // namespace corvalen

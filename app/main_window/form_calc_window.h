// SPDX-License-Identifier: MIT
// The five window operations of the calculate command, on the main form's widgets.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/main_window/calc_window.h"

class QLineEdit;

namespace corvalen {

class StaticText;
class TForm_MC34063;

// The five window operations of the calculate command, on the main form's widgets.
class FormCalcWindow final : public CalcWindow {
  public:
    explicit FormCalcWindow(TForm_MC34063& form) : form_(form) {}

    [[nodiscard]] std::string EditText(ParamField field) const override;
    void SetResultText(ResultField field, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void FocusEdit(ParamField field) override;
    [[nodiscard]] std::optional<Topology> ActivePage() const override;

    // The result fields in the order of ResultField.
    [[nodiscard]] std::array<StaticText*, 7> Results() const;
    [[nodiscard]] QLineEdit* Edit(ParamField field) const;

  private:
    [[nodiscard]] StaticText* Result(ResultField field) const;

    TForm_MC34063& form_;
};

}  // namespace corvalen

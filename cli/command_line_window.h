#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/converter/calculate.h"

namespace corvalen {

// The calculate procedure's window for a front end without one: the edits hold texts given up
// front, the result fields collect the shown texts, and the message box and the focus record
// which field failed.
class CommandLineWindow final : public CalcWindow {
  public:
    CommandLineWindow(Topology topology, std::array<std::string, 8> texts)
        : topology_(topology), texts_(std::move(texts)) {}

    [[nodiscard]] std::string EditText(ParamField field) const override;
    void SetResultText(ResultField field, const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void FocusEdit(ParamField field) override;
    [[nodiscard]] std::optional<Topology> ActivePage() const override { return topology_; }

    [[nodiscard]] const std::array<std::string, 7>& ResultTexts() const { return results_; }
    // The message shown, and the field focused after it; empty while nothing failed.
    [[nodiscard]] const std::string& Message() const { return message_; }
    [[nodiscard]] std::optional<ParamField> FailedField() const { return failed_; }

  private:
    Topology topology_;
    std::array<std::string, 8> texts_;
    std::array<std::string, 7> results_;
    std::string message_;
    std::optional<ParamField> failed_;
};

}  // namespace corvalen

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design.h"

namespace corvalen {

// The parameter fields, in the order in which the calculation reads them.
enum class ParamField { Vin, Vout, Vrip, VF, Vsat, CT, Io, R1 };
// The result fields, in the order in which the calculation shows them.
enum class ResultField { Freq, Ton, Toff, L, CO, Rsc, R2 };

inline constexpr std::array kParamFields{ParamField::Vin, ParamField::Vout, ParamField::Vrip,
                                         ParamField::VF,  ParamField::Vsat, ParamField::CT,
                                         ParamField::Io,  ParamField::R1};
inline constexpr std::array kResultFields{ResultField::Freq, ResultField::Ton, ResultField::Toff,
                                          ResultField::L,    ResultField::CO,  ResultField::Rsc,
                                          ResultField::R2};

// The member of DesignParams that each field fills, and of DesignResults that each shows, indexed
// by the field.
inline constexpr std::array kParamMembers{
    &DesignParams::Vin,  &DesignParams::Vout, &DesignParams::Vrip, &DesignParams::VF,
    &DesignParams::Vsat, &DesignParams::CT,   &DesignParams::Io,   &DesignParams::R1};
inline constexpr std::array kResultMembers{
    &DesignResults::Freq, &DesignResults::Ton, &DesignResults::Toff, &DesignResults::L,
    &DesignResults::CO,   &DesignResults::Rsc, &DesignResults::R2};

inline constexpr std::string_view kInvalidParamMessage = "Invalid Paramater !";
inline constexpr int kResultDecimals = 2;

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

// Both bounds inclusive; an absent bound is not checked.
struct ParamRange {
    std::optional<double> lower;
    std::optional<double> upper;
};

// The range that `topology` allows for `field`; Vout's range may rest on the Vin just read.
ParamRange RangeOf(Topology topology, ParamField field, double vin);

// Reads and checks one field. On failure it shows the message, then focuses the field, and
// returns false without storing. A not-a-number raises EInvalidOp.
bool ReadParam(CalcWindow& window, ParamField edit, double& value, std::optional<double> lower,
               std::optional<double> upper);

void ShowResult(CalcWindow& window, ResultField field, int decimals, double value);

// The values of one calculation that completed.
struct CalculatedDesign {
    DesignParams params;
    DesignResults results;
};

// Reads the eight parameters, stops at the first that fails, designs `topology` and shows the
// seven results. Nothing is shown unless every result has been computed. Returns what was read
// and stored, or nothing when a field failed.
std::optional<CalculatedDesign> Calculate(CalcWindow& window, Topology topology);

}  // namespace corvalen

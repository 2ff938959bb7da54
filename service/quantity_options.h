// SPDX-License-Identifier: MIT
// One value of a design.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/text/quantity_text.h"
#include "service/design_run.h"

namespace corvalen {

// One value of a design: an option of the design commands (--name) and a column of the batch.
// A new value is one row of kQuantityOptions.
struct QuantityOption {
    std::string_view name;  // the option without its dashes: "vin-max"
    QuantityUnit unit;      // the unit the value is given in, named by UnitName: "mA", "kOhm"
    std::string_view help;
    // The window field the value fills; without one, the text goes to `member`. The core checks
    // either's range when the design runs.
    std::optional<ParamField> field{};
    std::optional<std::string> DesignRequest::*member = nullptr;
};

// The batch column of a value: its name with "-" made "_", "vin_max".
std::string ColumnName(const QuantityOption& option);

std::span<const QuantityOption> QuantityOptions();
// The row of a batch column, its name compared without regard to case.
const QuantityOption* OptionForColumn(std::string_view column);

// How an option's text was read: the text that goes to the design, or why it was refused.
struct OptionReading {
    Outcome outcome = Outcome::Computed;
    std::string text;
    std::string message;  // for a refusal, with `label` ("--iout" or "iout") at its start
};

// Reads a value strictly (a number, a prefix, the unit) or, when `lenient`, passes it on for the
// window's reader as it stands.
OptionReading ReadOption(const QuantityOption& option, std::string_view label,
                         std::string_view text, bool lenient);

// Puts a text that was read into the request.
void Store(const QuantityOption& option, DesignRequest& request, std::string text);

// The reason a design that the core refused names the field it did: its range for the circuit
// and the window's words, as in `--vout 40 is outside 3 to 35 V for the step-up (Invalid
// Paramater !)`. `optionPrefix` is "--" for options and "" for batch columns; `given` holds the
// texts as the user gave them, in the order of QuantityOptions() (empty: not given).
std::string RefusalMessage(const DesignRequest& request, const DesignRun& run,
                           std::string_view optionPrefix, std::span<const std::string> given);
// The name of the option or column the refused design names ("--vout", "vin_max"), if any.
std::string RefusedOption(const DesignRun& run, std::string_view optionPrefix);

// The range of a value, in its unit: "3 to 35", or for Vout one range per circuit.
std::string RangeText(const QuantityOption& option);

// The batch's value columns for the help, one a line: name, unit, range, start-up text.
std::string ColumnsTable();

}  // namespace corvalen

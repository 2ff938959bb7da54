// SPDX-License-Identifier: MIT
// Implements quantity_options.h: one value of a design.
#include "service/quantity_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/fields/field_texts.h"
#include "core/parts/given_parts.h"
#include "core/text/parse_number.h"
#include "service/report_json.h"

namespace corvalen {
namespace {

// The parts a converter is built with: positive, the timing capacitor within the CT field's
// range; RunDesign checks them.
const std::array<QuantityOption, 16> kQuantityOptions{{
    {.name = "vin",
     .unit = kVolt,
     .help = "minimum input voltage (the window's Vin (min.))",
     .field = ParamField::Vin},
    {.name = "vout",
     .unit = kVolt,
     .help = "output voltage; negative for the inverter",
     .field = ParamField::Vout},
    {.name = "vrip", .unit = kMilliVolt, .help = "output ripple", .field = ParamField::Vrip},
    {.name = "vf",
     .unit = kVolt,
     .help = "forward voltage of the 1N5819 diode",
     .field = ParamField::VF},
    {.name = "vsat",
     .unit = kVolt,
     .help = "saturation voltage of the switch",
     .field = ParamField::Vsat},
    {.name = "ct", .unit = kPicoFarad, .help = "timing capacitor", .field = ParamField::CT},
    {.name = "iout", .unit = kMilliAmp, .help = "output current", .field = ParamField::Io},
    {.name = "r1", .unit = kKiloOhm, .help = "feedback resistor R1", .field = ParamField::R1},
    {.name = "vin-max",
     .unit = kVolt,
     .help = "highest input voltage: the converter is checked from Vin to it (without it, at Vin "
             "alone)",
     .member = &DesignRequest::vinMax},
    {.name = "use-ct",
     .unit = kPicoFarad,
     .help = "timing capacitor used, in place of the suggested standard part",
     .member = &DesignRequest::useCt},
    {.name = "use-l",
     .unit = kMicroHenry,
     .help = "inductor used, in place of the suggested standard part",
     .member = &DesignRequest::useL},
    {.name = "use-co",
     .unit = kMicroFarad,
     .help = "output capacitor used, in place of the suggested standard part",
     .member = &DesignRequest::useCo},
    {.name = "use-rsc",
     .unit = kOhm,
     .help = "current-sense resistor used, in place of the suggested standard part",
     .member = &DesignRequest::useRsc},
    {.name = "use-r1",
     .unit = kKiloOhm,
     .help = "feedback resistor R1 used, with use_r2, in place of the suggested standard pair",
     .member = &DesignRequest::useR1},
    {.name = "use-r2",
     .unit = kKiloOhm,
     .help = "feedback resistor R2 used, with use_r1, in place of the suggested standard pair",
     .member = &DesignRequest::useR2},
    {.name = "l-dcr",
     .unit = kOhm,
     .help = "the inductor's resistance, for its share of the estimated losses",
     .member = &DesignRequest::inductorResistance},
}};

// "3 to 35", "at least 3", "at most 35"; a bound equal to `vinMark` reads "Vin".
std::string BoundsText(const ParamRange& range, double vinMark) {
    const auto bound = [vinMark](double value) {
        return value == vinMark ? std::string("Vin") : ValueText(value);
    };
    if (range.lower && range.upper) return bound(*range.lower) + " to " + bound(*range.upper);
    if (range.lower) return "at least " + bound(*range.lower);
    if (range.upper) return "at most " + bound(*range.upper);
    return {};
}

std::string QuotedText(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ProblemText(const QuantityOption& option, std::string_view text,
                        const QuantityReading& reading) {
    switch (reading.problem) {
        case QuantityProblem::Empty:
            return " (empty)";
        case QuantityProblem::DecimalComma: {
            std::string fixed(text);
            fixed[reading.position] = '.';
            return " (a decimal comma? write " + fixed + ")";
        }
        case QuantityProblem::UnknownSuffix:
            return " (" + QuotedText(text.substr(reading.position)) +
                   " is neither an SI prefix (p n u \xC2\xB5 m k M) nor " +
                   std::string(option.unit.symbol) + ")";
        case QuantityProblem::NoNumber:
        case QuantityProblem::None:
            break;
    }
    return {};
}

const QuantityOption* OptionNamedInRun(const DesignRun& run) {
    for (const QuantityOption& option : kQuantityOptions) {
        const bool named = option.field ? ParamName(*option.field) == run.field
                           : option.member == &DesignRequest::vinMax
                               ? run.field == kVinMaxField
                               : run.field == ColumnName(option);
        if (named) return &option;
    }
    return nullptr;
}

std::string Label(const QuantityOption& option, std::string_view optionPrefix) {
    return std::string(optionPrefix) +
           (optionPrefix.empty() ? ColumnName(option) : std::string(option.name));
}

}  // namespace

std::span<const QuantityOption> QuantityOptions() { return kQuantityOptions; }

std::string ColumnName(const QuantityOption& option) {
    std::string column(option.name);
    std::replace(column.begin(), column.end(), '-', '_');
    return column;
}

const QuantityOption* OptionForColumn(std::string_view column) {
    const auto* const found = std::find_if(
        kQuantityOptions.begin(), kQuantityOptions.end(),
        [column](const QuantityOption& o) { return EqualIgnoringCase(ColumnName(o), column); });
    return found == kQuantityOptions.end() ? nullptr : found;
}

OptionReading ReadOption(const QuantityOption& option, std::string_view label,
                         std::string_view text, bool lenient) {
    OptionReading reading;
    if (lenient) {
        reading.text = std::string(text);
    } else {
        const QuantityReading quantity = ReadQuantity(text, option.unit);
        if (quantity.problem != QuantityProblem::None) {
            reading.outcome = Outcome::Refused;
            reading.message = std::string(label) + " " + QuotedText(text) + ": not a number in " +
                              UnitName(option.unit) + ProblemText(option, text, quantity);
            return reading;
        }
        reading.text = quantity.fieldText;
    }
    return reading;
}

void Store(const QuantityOption& option, DesignRequest& request, std::string text) {
    if (option.field) {
        request.texts[static_cast<std::size_t>(*option.field)] = std::move(text);
    } else {
        request.*option.member = std::move(text);
    }
}

std::string RefusedOption(const DesignRun& run, std::string_view optionPrefix) {
    const QuantityOption* option = OptionNamedInRun(run);
    return option ? Label(*option, optionPrefix) : std::string();
}

std::string RefusalMessage(const DesignRequest& request, const DesignRun& run,
                           std::string_view optionPrefix, std::span<const std::string> given) {
    const QuantityOption* option = OptionNamedInRun(run);
    if (!option) return run.error;
    const std::string because = " (" + run.error + ")";
    const double value =
        ParseNumber(option->field ? request.texts[static_cast<std::size_t>(*option->field)]
                                  : (request.*option->member).value_or(""));
    // The text as the user gave it, and the value it was read as where that reads otherwise.
    const std::string_view typed =
        Trimmed(given[static_cast<std::size_t>(option - kQuantityOptions.data())]);
    std::string label = Label(*option, optionPrefix) + " ";
    if (typed.empty() || typed == ValueText(value)) {
        label += ValueText(value);
    } else {
        label += std::string(typed) + " (" + ValueText(value) + " " + UnitName(option->unit) + ")";
    }
    if (!option->field) {
        const std::string unit = " " + UnitName(option->unit);
        if (run.range) {
            return label + " is outside " +
                   BoundsText(*run.range, std::numeric_limits<double>::quiet_NaN()) + unit +
                   because;
        }
        if (option->member == &DesignRequest::useR1 || option->member == &DesignRequest::useR2) {
            if (IsUsablePart(value))
                return label + ": R1 and R2 are used as a pair, give both" + because;
        }
        return label + " is not a positive part value in" + unit + because;
    }
    if (run.reason == RefusalReason::NoOffTime) {
        return label + " leaves the " + std::string(TopologyName(request.topology)) +
               " no off-time: it must stay below Vin - Vsat" + because;
    }
    return label + " is outside " +
           BoundsText(run.range.value_or(ParamRange{}), std::numeric_limits<double>::quiet_NaN()) +
           " " + UnitName(option->unit) + " for the " +
           std::string(TopologyName(request.topology)) + because;
}

std::string RangeText(const QuantityOption& option) {
    constexpr double kNoMark = std::numeric_limits<double>::quiet_NaN();
    // The highest input's range rests on Vin; RunDesign checks it.
    if (option.member == &DesignRequest::vinMax)
        return "Vin to " + ValueText(*VinMaxRange(0).upper);
    if (!option.field) return {};
    if (*option.field != ParamField::Vout) {
        return BoundsText(RangeOf(Topology::StepDown, *option.field, 0.0), kNoMark);
    }
    // Vout's range rests on Vin: a stand-in value marks where.
    constexpr double kVinMark = std::numeric_limits<double>::max();
    std::string text;
    for (const Topology topology : {Topology::StepDown, Topology::StepUp, Topology::Inverter}) {
        if (!text.empty()) text += ", ";
        text += BoundsText(RangeOf(topology, ParamField::Vout, kVinMark), kVinMark) + " (" +
                std::string(TopologyName(topology)) + ")";
    }
    return text;
}

std::string ColumnsTable() {
    std::string table;
    for (const QuantityOption& option : kQuantityOptions) {
        std::string name = ColumnName(option);
        name.resize(std::max<std::size_t>(name.size() + 1, 11), ' ');
        std::string unit = UnitName(option.unit);
        unit.resize(6, ' ');
        table += "  ";
        table += name;
        table += unit;
        table += RangeText(option);
        if (option.field) {
            table += "; start-up ";
            table += StartupText(*option.field);
        }
        table += "\n";
    }
    return table;
}

}  // namespace corvalen

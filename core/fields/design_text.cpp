// SPDX-License-Identifier: MIT
// Implements design_text.h: A calculated design as text to paste elsewhere.
#include "core/fields/design_text.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fields/field_texts.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"

namespace corvalen {
namespace {

// One line of the copied design.
struct Row {
    std::string_view quantity;
    std::string_view symbol;
    std::string value;
    std::string_view unit;
};

std::string Title(Topology topology) {
    return "MC34063 " + std::string(TopologyName(topology)) + " design";
}

// The parameters with every digit that was read; the results with the window's two decimals.
std::pair<std::vector<Row>, std::vector<Row>> Rows(const CalculatedDesign& design) {
    std::vector<Row> params(kParamFields.size());
    std::transform(kParamFields.begin(), kParamFields.end(), params.begin(), [&](ParamField f) {
        const double value = design.params.*kParamMembers[static_cast<std::size_t>(f)];
        return Row{ParamQuantity(f), ParamName(f), ShortestText(value), ParamUnit(f)};
    });
    std::vector<Row> results(kResultFields.size());
    std::transform(kResultFields.begin(), kResultFields.end(), results.begin(), [&](ResultField f) {
        const double value = design.results.*kResultMembers[static_cast<std::size_t>(f)];
        return Row{ResultQuantity(f), ResultName(f), FixedTextNearest19(value, kResultDecimals),
                   ResultUnit(f)};
    });
    return {std::move(params), std::move(results)};
}

}  // namespace

std::string DesignPlainText(Topology topology, const CalculatedDesign& design) {
    const auto [params, results] = Rows(design);
    std::string text = Title(topology) + "\n";
    const auto section = [&text](std::string_view heading, const std::vector<Row>& rows) {
        text += '\n';
        text += heading;
        text += '\n';
        for (const Row& row : rows) {
            text += std::string(row.quantity) + ", " + std::string(row.symbol) + ": " + row.value +
                    ' ' + std::string(row.unit) + '\n';
        }
    };
    section("Parameters", params);
    section("Results", results);
    return text;
}

std::string DesignMarkdown(Topology topology, const CalculatedDesign& design) {
    const auto [params, results] = Rows(design);
    std::string text = "**" + Title(topology) + "**\n\n";
    text += "| | Quantity | Symbol | Value | Unit |\n| --- | --- | --- | ---: | --- |\n";
    const auto section = [&text](std::string_view kind, const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            text += "| " + std::string(kind) + " | " + std::string(row.quantity) + " | " +
                    std::string(row.symbol) + " | " + row.value + " | " + std::string(row.unit) +
                    " |\n";
        }
    };
    section("Parameter", params);
    section("Result", results);
    return text;
}

}  // namespace corvalen

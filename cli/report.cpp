#include "report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "field_texts.h"
#include "number_text.h"

namespace corvalen {
namespace {

constexpr std::array<std::pair<std::string_view, double DesignResults::*>, 8> kStoredValues{{
    {"Freq", &DesignResults::Freq},
    {"Ton", &DesignResults::Ton},
    {"Toff", &DesignResults::Toff},
    {"L", &DesignResults::L},
    {"CO", &DesignResults::CO},
    {"Rsc", &DesignResults::Rsc},
    {"R2", &DesignResults::R2},
    {"Ipk", &DesignResults::Ipk},
}};

nlohmann::ordered_json JsonChoice(const std::optional<PreferredChoice>& choice) {
    if (!choice) return nullptr;
    return {{"series", SeriesName(choice->series)},
            {"rounding", RoundingName(choice->rounding)},
            {"value", JsonNumber(choice->value)},
            {"deviation", JsonNumber(choice->deviation)}};
}

nlohmann::ordered_json JsonPair(const std::optional<FeedbackPair>& pair) {
    if (!pair) return nullptr;
    return {{"series", SeriesName(pair->series)},
            {"R1", JsonNumber(pair->R1)},
            {"R2", JsonNumber(pair->R2)},
            {"Vout", JsonNumber(pair->Vout)},
            {"deviation", JsonNumber(pair->deviation)}};
}

// The standard parts in the report's order, with the caption of the field each belongs to.
struct ChoiceLine {
    std::string_view caption;
    std::string_view key;
    const std::optional<PreferredChoice>& choice;
};

std::array<ChoiceLine, 5> ChoiceLines(const PreferredParts& parts) {
    return {{{ResultCaption(ResultField::L), "L", parts.L},
             {ResultCaption(ResultField::CO), "CO", parts.CO},
             {ResultCaption(ResultField::Rsc), "Rsc", parts.Rsc},
             {ResultCaption(ResultField::R2), "R2", parts.R2},
             {"CT (pF)", "CT", parts.CT}}};
}

}  // namespace

nlohmann::ordered_json JsonNumber(double value) {
    if (std::isfinite(value)) return value;
    return FormatFixed(value, kResultDecimals);
}

nlohmann::ordered_json JsonReport(Topology topology, const DesignRun& run) {
    nlohmann::ordered_json results = nlohmann::ordered_json::object();
    for (const ResultField field : kResultFields) {
        results[std::string(ResultName(field))] = run.shown[static_cast<std::size_t>(field)];
    }
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, member] : kStoredValues) {
        values[std::string(name)] = JsonNumber(run.design.results.*member);
    }
    nlohmann::ordered_json preferred = nlohmann::ordered_json::object();
    for (const ChoiceLine& line : ChoiceLines(run.preferred)) {
        preferred[std::string(line.key)] = JsonChoice(line.choice);
    }
    preferred["R1R2"] = JsonPair(run.preferred.feedback);
    nlohmann::ordered_json advice = nlohmann::ordered_json::array();
    for (const Advice& a : run.advice) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::array();
        std::transform(a.fields.begin(), a.fields.end(), std::back_inserter(fields),
                       [](ResultField field) { return ResultName(field); });
        advice.push_back({{"severity", SeverityName(a.severity)},
                          {"code", a.code},
                          {"message", a.message},
                          {"fields", std::move(fields)}});
    }
    return {{"topology", TopologyName(topology)},
            {"results", std::move(results)},
            {"values", std::move(values)},
            {"preferred", std::move(preferred)},
            {"advice", std::move(advice)}};
}

nlohmann::ordered_json JsonFailure(const DesignRun& run) {
    nlohmann::ordered_json failure = {{"error", run.error}};
    if (!run.field.empty()) failure["field"] = run.field;
    return failure;
}

std::string TextReport(const DesignRun& run) {
    std::string text;
    for (const ResultField field : kResultFields) {
        text += std::string(ResultCaption(field)) + " " +
                run.shown[static_cast<std::size_t>(field)] + "\n";
    }
    text += "\nStandard values\n";
    for (const ChoiceLine& line : ChoiceLines(run.preferred)) {
        text += std::string(line.caption) + " ";
        if (line.choice) {
            text += ChoiceText(*line.choice) + "\n";
        } else {
            text += "none: the design gives no positive value\n";
        }
    }
    if (const auto& pair = run.preferred.feedback) {
        text += "R1/R2(Kom) " + PairText(*pair) + "\n";
    }
    text += "\nAdvice\n";
    for (const Advice& a : run.advice) {
        text += std::string(SeverityName(a.severity)) + " " + std::string(a.code) + ": " +
                a.message + "\n";
    }
    return text;
}

}  // namespace corvalen

#include "report.h"

#include <array>
#include <cmath>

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

void WriteChoice(JsonWriter& json, const std::optional<PreferredChoice>& choice) {
    if (!choice) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("series");
    json.String(SeriesName(choice->series));
    json.Key("rounding");
    json.String(RoundingName(choice->rounding));
    json.Key("value");
    WriteJsonValue(json, choice->value);
    json.Key("deviation");
    WriteJsonValue(json, choice->deviation);
    json.EndObject();
}

void WritePair(JsonWriter& json, const std::optional<FeedbackPair>& pair) {
    if (!pair) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("series");
    json.String(SeriesName(pair->series));
    for (const auto& [name, value] : {std::pair<std::string_view, double>{"R1", pair->R1},
                                      {"R2", pair->R2},
                                      {"Vout", pair->Vout},
                                      {"deviation", pair->deviation}}) {
        json.Key(name);
        WriteJsonValue(json, value);
    }
    json.EndObject();
}

void WriteAdvice(JsonWriter& json, const Advice& advice) {
    json.BeginObject();
    json.Key("severity");
    json.String(SeverityName(advice.severity));
    json.Key("code");
    json.String(advice.code);
    json.Key("message");
    json.String(advice.message);
    json.Key("fields");
    json.BeginArray();
    for (const ResultField field : advice.fields) json.String(ResultName(field));
    json.EndArray();
    json.EndObject();
}

// The standard parts in the report's order, with the caption of the field each belongs to.
struct ChoiceLine {
    std::string_view caption;
    std::string_view key;
    const std::optional<PreferredChoice>& choice;
};

std::array<ChoiceLine, 5> ChoiceLines(const PreferredParts& parts) {
    const auto line = [&parts](ResultField field) {
        return ChoiceLine{ResultCaption(field), ResultName(field), *PreferredFor(parts, field)};
    };
    return {{line(ResultField::L),
             line(ResultField::CO),
             line(ResultField::Rsc),
             line(ResultField::R2),
             {"CT (pF)", "CT", parts.CT}}};
}

}  // namespace

std::string ValueText(double value) {
    if (!std::isfinite(value)) return FormatFixed(value, kResultDecimals);
    std::string text;
    AppendShortest(text, value);
    return text;
}

void WriteJsonValue(JsonWriter& json, double value) {
    if (std::isfinite(value)) {
        json.Number(value);
    } else {
        json.String(FormatFixed(value, kResultDecimals));
    }
}

void WriteReportMembers(JsonWriter& json, Topology topology, const DesignRun& run) {
    json.Key("topology");
    json.String(TopologyName(topology));
    json.Key("results");
    json.BeginObject();
    for (const ResultField field : kResultFields) {
        json.Key(ResultName(field));
        json.String(run.shown[static_cast<std::size_t>(field)]);
    }
    json.EndObject();
    json.Key("values");
    json.BeginObject();
    for (const auto& [name, member] : kStoredValues) {
        json.Key(name);
        WriteJsonValue(json, run.design.results.*member);
    }
    json.EndObject();
    json.Key("preferred");
    json.BeginObject();
    for (const ChoiceLine& line : ChoiceLines(run.preferred)) {
        json.Key(line.key);
        WriteChoice(json, line.choice);
    }
    json.Key("R1R2");
    WritePair(json, run.preferred.feedback);
    json.EndObject();
    json.Key("advice");
    json.BeginArray();
    for (const Advice& advice : run.advice) WriteAdvice(json, advice);
    json.EndArray();
}

void WriteFailureMembers(JsonWriter& json, const DesignRun& run) {
    json.Key("error");
    json.String(run.error);
    if (!run.field.empty()) {
        json.Key("field");
        json.String(run.field);
    }
}

std::string JsonReport(Topology topology, const DesignRun& run) {
    std::string text;
    JsonWriter json(text);
    json.BeginObject();
    WriteReportMembers(json, topology, run);
    json.EndObject();
    return text;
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

// SPDX-License-Identifier: MIT
// Implements report_json.h.
#include "service/report_json.h"

#include <array>
#include <cmath>

#include "core/analysis/as_built_figures.h"
#include "core/fields/field_texts.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/percent_text.h"
#include "service/estimate_json.h"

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
    json.Key("computed");
    WriteJsonValue(json, choice->computed);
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

// What each part must be rated for: the quantity at the harder end of the input range.
struct Rating {
    std::string_view key;
    double OperatingPoint::*member;
};

constexpr std::array<Rating, 7> kRatings{{
    {"switch_peak", &OperatingPoint::switchPeak},
    {"switch_voltage", &OperatingPoint::switchVoltage},
    {"diode_voltage", &OperatingPoint::diodeVoltage},
    {"diode_average", &OperatingPoint::diodeAverage},
    {"chip_supply", &OperatingPoint::chipSupply},
    {"chip_power", &OperatingPoint::chipPower},
    {"rsc_power", &OperatingPoint::rscPower},
}};

void WritePoint(JsonWriter& json, const OperatingPoint& point) {
    json.BeginObject();
    WritePointMembers(json, point);
    json.EndObject();
}

void WriteAsBuilt(JsonWriter& json, const AsBuilt& built) {
    json.BeginObject();
    json.Key("parts");
    json.BeginObject();
    for (const auto& [name, member] : kBuildParts) {
        json.Key(name);
        WriteJsonValue(json, built.parts.*member);
    }
    json.EndObject();
    for (const auto& [name, value] :
         {std::pair<std::string_view, double>{"vin_min", built.range.vinMin},
          {"vin_max", built.range.vinMax},
          {"current_limit_low", built.limitLow},
          {"current_limit_high", built.limitHigh},
          {"Vout", built.Vout},
          {"Vout_deviation", built.VoutDeviation}}) {
        json.Key(name);
        WriteJsonValue(json, value);
    }
    json.Key("at_vin_min");
    WritePoint(json, built.atVinMin);
    json.Key("at_vin_max");
    WritePoint(json, built.atVinMax);
    // The inductor carries the switch's peak; it must not saturate below the current limit.
    json.Key("ratings");
    json.BeginObject();
    for (const Rating& rating : kRatings) {
        const OperatingPoint& end = HighestEnd(built, rating.member);
        json.Key(rating.key);
        json.BeginObject();
        json.Key("value");
        WriteJsonValue(json, end.*rating.member);
        json.Key("vin");
        WriteJsonValue(json, end.Vin);
        json.EndObject();
    }
    json.Key("inductor_saturation");
    WriteJsonValue(json, built.limitHigh);
    json.EndObject();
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

}  // namespace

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

std::string ValueText(double value) {
    if (!std::isfinite(value)) return FixedTextNearest19(value, kResultDecimals);
    std::string text;
    text += ShortestText(value);
    return text;
}

void WritePointMembers(JsonWriter& json, const OperatingPoint& point) {
    json.Key("regulates");
    json.Bool(point.regulates);
    for (const PointFigure& figure : kPointFigures) {
        json.Key(figure.key);
        WriteJsonValue(json, point.*figure.member);
    }
}

void WriteJsonValue(JsonWriter& json, double value) {
    if (std::isfinite(value)) {
        json.Number(value);
    } else {
        json.String(FixedTextNearest19(value, kResultDecimals));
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
    json.Key("as_built");
    WriteAsBuilt(json, run.asBuilt);
    WriteEstimateMembers(json, run);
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
    WriteWaveformsMember(json, topology, run);
    json.EndObject();
    return text;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Implements json_request.h: a design request as a JSON object.
#include "service/json_request.h"

#include <utility>

#include "core/fields/field_texts.h"
#include "core/numeric/faults.h"
#include "core/numeric/fp_environment.h"
#include "service/quantity_options.h"
#include "service/report_json.h"

namespace corvalen {

std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view key) {
    const auto member = object.find(std::string(key));
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

std::string AnswerOrFault(const std::function<std::string()>& answer) {
    const auto fault = [](const std::string& message) {
        std::string out;
        JsonWriter json(out);
        json.BeginObject();
        json.Key("status");
        json.String(OutcomeName(Outcome::Fault));
        json.Key("error");
        json.String(ErrorBoxText(message));
        json.EndObject();
        return out;
    };
    try {
        return answer();
    } catch (const EMathError& error) {
        RestoreFloatingPointEnvironment();
        return fault(error.Message());
    } catch (const std::exception& error) {
        return fault(error.what());
    }
}

std::optional<DesignRun> RunJsonRequest(JsonWriter& json, Topology topology,
                                        const nlohmann::json& request, bool withWaveforms) {
    DesignRequest design = StartupRequest(topology);
    design.withWaveforms = withWaveforms;
    const auto texts = request.value("texts", nlohmann::json::object());
    for (const ParamField field : kParamFields) {
        if (auto text = TextMember(texts, FieldKey(field))) {
            design.texts[static_cast<std::size_t>(field)] = std::move(*text);
        }
    }
    // Vin(max) and the parts used are the command line's value rows without a window field, by
    // their batch columns ("vin_max", "use_l", ...), read strictly as it reads them: a number,
    // with a prefix and the unit if wanted.
    const auto used = request.value("used", nlohmann::json::object());
    for (const QuantityOption& option : QuantityOptions()) {
        if (option.field) continue;
        const bool vinMax = option.member == &DesignRequest::vinMax;
        const std::optional<std::string> text =
            TextMember(vinMax ? request : used, ColumnName(option));
        if (!text) continue;
        OptionReading reading = ReadOption(option, ColumnName(option), *text, false);
        if (reading.outcome != Outcome::Computed) {
            json.Key("status");
            json.String(OutcomeName(reading.outcome));
            json.Key("error");
            json.String(reading.message);
            json.Key("field");
            json.String(ColumnName(option));
            return std::nullopt;
        }
        Store(option, design, std::move(reading.text));
    }
    DesignRun run = RunDesign(design);
    json.Key("status");
    json.String(OutcomeName(run.outcome));
    if (run.outcome != Outcome::Computed) {
        WriteFailureMembers(json, run);
        return std::nullopt;
    }
    return run;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// A design request as a JSON object, as the web page and the test corpus give it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/converter/design.h"
#include "service/design_run.h"
#include "service/json_writer.h"

namespace corvalen {

// A text member of `object`, if it holds one.
std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view key);

// One answer as a JSON object: `write(json, topology, request)` writes its members for the
// request's circuit, or the object says that the request names none.
template <class Write>
std::string JsonAnswer(const std::string& requestText, const Write& write) {
    const auto request = nlohmann::json::parse(requestText, nullptr, false);
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    const std::optional<std::string> name =
        request.is_object() ? TextMember(request, "topology") : std::nullopt;
    if (const std::optional<Topology> topology = name ? TopologyNamed(*name) : std::nullopt) {
        write(json, *topology, request);
    } else {
        json.Key("status");
        json.String("usage");
        json.Key("error");
        json.String("a request names one of the topologies step-down, step-up, inverter");
    }
    json.EndObject();
    return out;
}

// The answer that `answer` gives, or for an exception it raises {"status": "fault", "error":
// MESSAGE}, in the error box's words. After a floating-point fault the floating-point
// environment is restored, so that the next request runs as in a fresh program.
std::string AnswerOrFault(const std::function<std::string()>& answer);

// {"topology": "step-up", "texts": {"vin": "5", ...}, "vin_max": "15", "used": {"use_l": "47"}}:
// a field without a text keeps the window's start-up text; without "vin_max" or a part used, the
// design is checked at Vin(min) alone and built with the suggested standard parts. Writes the
// request's "status", and the failure of a refused value or of the run; gives the run only when
// it computed. The run draws the ideal waveforms only `withWaveforms`: for an answer that shows
// them, so that a fault in drawing them fails no answer that leaves them out.
std::optional<DesignRun> RunJsonRequest(JsonWriter& json, Topology topology,
                                        const nlohmann::json& request, bool withWaveforms);

}  // namespace corvalen

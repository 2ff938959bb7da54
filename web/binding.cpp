// The page's one entry into the core: a design request as JSON in, the design or its failure as
// JSON out, in the objects that corvalen-cli --json writes.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "design_run.h"
#include "json_writer.h"
#include "report.h"

namespace corvalen {
namespace {

std::string_view StatusName(RunStatus status) {
    switch (status) {
        case RunStatus::Computed:
            return "computed";
        case RunStatus::OutOfRange:
            return "refused";
        case RunStatus::Usage:
            return "usage";
        case RunStatus::Fault:
            break;
    }
    return "fault";
}

// {"topology": "step-up", "texts": {"vin": "5", ...}}: a field without a text keeps the window's
// start-up text.
std::string DesignJson(const std::string& requestText) {
    const auto request = nlohmann::json::parse(requestText, nullptr, false);
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    const std::optional<Topology> topology =
        request.is_object() && request.value("topology", nlohmann::json()).is_string()
            ? TopologyNamed(request["topology"].get<std::string>())
            : std::nullopt;
    if (!topology) {
        json.Key("status");
        json.String(StatusName(RunStatus::Usage));
        json.Key("error");
        json.String("a request names one of the topologies step-down, step-up, inverter");
        json.EndObject();
        return out;
    }
    DesignRequest design = StartupRequest(*topology);
    const auto texts = request.value("texts", nlohmann::json::object());
    for (const ParamField field : kParamFields) {
        const auto text = texts.find(std::string(FieldKey(field)));
        if (text != texts.end() && text->is_string()) {
            design.texts[static_cast<std::size_t>(field)] = text->get<std::string>();
        }
    }
    const DesignRun run = RunDesign(design);
    json.Key("status");
    json.String(StatusName(run.status));
    if (run.status == RunStatus::Computed) {
        WriteReportMembers(json, *topology, run);
    } else {
        WriteFailureMembers(json, run);
    }
    json.EndObject();
    return out;
}

}  // namespace
}  // namespace corvalen

// The text lives until the next call; the page copies it out at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* CorvalenDesign(const char* request) {
    static std::string answer;
    answer = corvalen::DesignJson(request);
    return answer.c_str();
}

// SPDX-License-Identifier: MIT
// The page's entries into the core: a design request as JSON in, the design or its failure as
// JSON out, in the objects that corvalen-cli --json writes; its waveforms with their plot and
// its report as corvalen-cli report writes them; and the notes on the form's fields.
#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/fields/design_text.h"
#include "core/fields/param_notes.h"
#include "service/design_run.h"
#include "service/estimate_json.h"
#include "service/json_request.h"
#include "service/json_writer.h"
#include "service/pages.h"
#include "service/quantity_options.h"
#include "service/report_json.h"

namespace corvalen {
namespace {

// A request as RunJsonRequest reads it. A computed design comes with the text that Copy design
// gives, plain and as Markdown.
std::string DesignJson(const std::string& requestText) {
    return JsonAnswer(
        requestText, [](JsonWriter& json, Topology topology, const nlohmann::json& request) {
            const std::optional<DesignRun> run = RunJsonRequest(json, topology, request, false);
            if (!run) return;
            WriteReportMembers(json, topology, *run);
            json.Key("copy");
            json.BeginObject();
            json.Key("text");
            json.String(DesignPlainText(topology, run->design));
            json.Key("markdown");
            json.String(DesignMarkdown(topology, run->design));
            json.EndObject();
        });
}

// A request as RunJsonRequest reads it; a computed design comes as its ideal waveforms, as
// corvalen-cli --json writes them, and their plot ("waveform_svg"), as corvalen-cli report --svg
// writes it. Apart from the design, so that the page shows the results before it draws.
std::string WaveformsJson(const std::string& requestText) {
    return JsonAnswer(
        requestText, [](JsonWriter& json, Topology topology, const nlohmann::json& request) {
            const std::optional<DesignRun> run = RunJsonRequest(json, topology, request, true);
            if (!run) return;
            WriteWaveformsMember(json, topology, *run);
            json.Key("waveform_svg");
            json.String(WaveformPage(topology, *run));
        });
}

// A request as RunJsonRequest reads it; a computed design comes as its HTML report ("html"), the
// page that corvalen-cli report writes.
std::string ReportJson(const std::string& requestText) {
    return JsonAnswer(
        requestText, [](JsonWriter& json, Topology topology, const nlohmann::json& request) {
            const std::optional<DesignRun> run = RunJsonRequest(json, topology, request, true);
            if (!run) return;
            json.Key("html");
            json.String(HtmlPage(topology, *run));
        });
}

// {"topology": "step-up", "texts": {...}}: for each field, its quantity, unit and range for the
// circuit ("range"), and, while the reader ignores part of its text, what is read ("misread").
std::string NotesJson(const std::string& requestText) {
    return JsonAnswer(
        requestText, [](JsonWriter& json, Topology topology, const nlohmann::json& request) {
            const DesignRequest startup = StartupRequest(topology);
            const auto texts = request.value("texts", nlohmann::json::object());
            const auto textOf = [&](ParamField field) {
                return TextMember(texts, FieldKey(field))
                    .value_or(startup.texts[static_cast<std::size_t>(field)]);
            };
            const std::string vinText = textOf(ParamField::Vin);
            for (const ParamField field : kParamFields) {
                json.Key(FieldKey(field));
                json.BeginObject();
                json.Key("range");
                json.String(RangeNote(topology, field, vinText));
                if (const std::optional<std::string> misread = MisreadNote(field, textOf(field))) {
                    json.Key("misread");
                    json.String(*misread);
                }
                json.EndObject();
            }
        });
}

// An entry's answer: its text lives until the entry's next call; the page copies it out at once.
// The page passes the request in memory it took from the heap, of any size, and a null request
// when the heap had none to give. A fault is answered as the window's guard reports one: an
// exception that left through JavaScript would leave the core's stack pointer where it was
// thrown, and the page without an answer.
template <std::string (*kWrite)(const std::string&)>
const char* Answered(const char* request) {
    static std::string answer;
    answer = AnswerOrFault([request] {
        if (request == nullptr) throw std::bad_alloc();
        return kWrite(request);
    });
    return answer.c_str();
}

}  // namespace
}  // namespace corvalen

extern "C" EMSCRIPTEN_KEEPALIVE const char* CorvalenDesign(const char* request) {
    return corvalen::Answered<corvalen::DesignJson>(request);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* CorvalenWaveforms(const char* request) {
    return corvalen::Answered<corvalen::WaveformsJson>(request);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* CorvalenReport(const char* request) {
    return corvalen::Answered<corvalen::ReportJson>(request);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* CorvalenNotes(const char* request) {
    return corvalen::Answered<corvalen::NotesJson>(request);
}

#include "design_run.h"

#include <cmath>

#include "command_line_window.h"
#include "faults.h"
#include "field_texts.h"
#include "fp_environment.h"
#include "number_text.h"

namespace corvalen {
namespace {

constexpr std::string_view kVinMaxName = "VinMax";

// The highest input is read like a field and may not lie below the minimum just read; above
// 40 V it is a design the advisor objects to, not a text to refuse.
std::optional<double> ReadVinMax(const std::string& text, double vin) {
    const double value = ParseNumber(text);
    if (std::isnan(value)) throw EInvalidOp();
    if (value < vin || std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace

DesignRequest StartupRequest(Topology topology) {
    DesignRequest request;
    request.topology = topology;
    for (const ParamField field : kParamFields) {
        request.texts[static_cast<std::size_t>(field)] = std::string(StartupText(field));
    }
    return request;
}

DesignRun RunDesign(const DesignRequest& request) {
    DesignRun run;
    CommandLineWindow window(request.topology, request.texts);
    try {
        const std::optional<CalculatedDesign> design = Calculate(window, request.topology);
        if (!design) {
            run.status = RunStatus::OutOfRange;
            run.error = window.Message();
            if (window.FailedField()) run.field = std::string(ParamName(*window.FailedField()));
            return run;
        }
        std::optional<double> vinMax;
        if (request.vinMax) {
            vinMax = ReadVinMax(*request.vinMax, design->params.Vin);
            if (!vinMax) {
                run.status = RunStatus::OutOfRange;
                run.error = std::string(kInvalidParamMessage);
                run.field = std::string(kVinMaxName);
                return run;
            }
        }
        run.design = *design;
        run.shown = window.ResultTexts();
        run.preferred = ChoosePreferredParts(design->params, design->results);
        run.advice = Advise(request.topology, design->params, design->results, vinMax);
    } catch (const EMathError& error) {
        RestoreFloatingPointEnvironment();
        run.status = RunStatus::Fault;
        run.error = ErrorBoxText(error.Message());
    }
    return run;
}

std::optional<Topology> TopologyNamed(std::string_view name) {
    for (const Topology topology : kTopologies) {
        if (TopologyName(topology) == name) return topology;
    }
    return std::nullopt;
}

std::string_view FieldKey(ParamField field) {
    constexpr std::array<std::string_view, 8> kKeys{"vin",  "vout", "vrip", "vf",
                                                    "vsat", "ct",   "iout", "r1"};
    return kKeys[static_cast<std::size_t>(field)];
}

}  // namespace corvalen

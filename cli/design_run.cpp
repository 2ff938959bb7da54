#include "design_run.h"

#include <algorithm>
#include <cmath>

#include "command_line_window.h"
#include "faults.h"
#include "field_texts.h"
#include "fp_environment.h"
#include "number_text.h"

namespace corvalen {
namespace {

// The circuits' names, each followed by its other usual name.
constexpr std::array<std::pair<std::string_view, Topology>, 6> kTopologies{{
    {"step-down", Topology::StepDown},
    {"step-up", Topology::StepUp},
    {"inverter", Topology::Inverter},
    {"buck", Topology::StepDown},
    {"boost", Topology::StepUp},
    {"inverting", Topology::Inverter},
}};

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
                run.field = std::string(kVinMaxField);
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

bool HasAdviceError(const DesignRun& run) {
    return std::any_of(run.advice.begin(), run.advice.end(),
                       [](const Advice& advice) { return advice.severity == Severity::Error; });
}

std::string_view TopologyName(Topology topology) {
    for (const auto& [name, value] : kTopologies) {
        if (value == topology) return name;
    }
    return {};
}

std::optional<Topology> TopologyNamed(std::string_view name) {
    for (const auto& [text, value] : kTopologies) {
        if (EqualIgnoringCase(text, Trimmed(name))) return value;
    }
    return std::nullopt;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string_view FieldKey(ParamField field) {
    constexpr std::array<std::string_view, 8> kKeys{"vin",  "vout", "vrip", "vf",
                                                    "vsat", "ct",   "iout", "r1"};
    return kKeys[static_cast<std::size_t>(field)];
}

}  // namespace corvalen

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

// A text that is a number and nothing else; a not-a-number is a fault, as in the window's fields.
std::optional<double> ReadWholeNumber(const std::string& text) {
    if (std::isnan(ReadNumberPrefix(text).value)) throw EInvalidOp();
    return WholeNumber(text);
}

bool InRange(double value, const ParamRange& range) {
    return (!range.lower || value >= *range.lower) && (!range.upper || value <= *range.upper);
}

// A failure that names the text it refuses.
struct Refusal {
    std::string field;
    std::optional<ParamRange> range;
};

// The parts' texts read into choices, or what refuses them.
std::optional<Refusal> ReadChoices(const DesignRequest& request, PartChoices& choices) {
    std::array<std::optional<double>, kUsedParts.size()> values;
    for (const UsedPart part : kUsedParts) {
        const auto& text = request.used[static_cast<std::size_t>(part)];
        if (!text) continue;
        const std::optional<double> value = ReadWholeNumber(*text);
        const bool isCt = part == UsedPart::CT;
        const ParamRange range = isCt ? RangeOf(request.topology, ParamField::CT, 0) : ParamRange{};
        if (!value || !IsUsablePart(*value) || !InRange(*value, range)) {
            return Refusal{std::string(UsedPartKey(part)),
                           isCt ? std::optional(range) : std::nullopt};
        }
        values[static_cast<std::size_t>(part)] = value;
    }
    const auto at = [&values](UsedPart part) { return values[static_cast<std::size_t>(part)]; };
    // The divider is one choice: a lone resistor would not say what the other one is.
    if (at(UsedPart::R1).has_value() != at(UsedPart::R2).has_value()) {
        return Refusal{std::string(UsedPartKey(at(UsedPart::R1) ? UsedPart::R2 : UsedPart::R1)),
                       std::nullopt};
    }
    choices = {at(UsedPart::CT),  at(UsedPart::L),  at(UsedPart::CO),
               at(UsedPart::Rsc), at(UsedPart::R1), at(UsedPart::R2)};
    return std::nullopt;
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
        const auto refuse = [&run](Refusal refusal) {
            run.status = RunStatus::OutOfRange;
            run.error = std::string(kInvalidParamMessage);
            run.field = std::move(refusal.field);
            run.range = refusal.range;
        };
        std::optional<double> vinMax;
        if (request.vinMax) {
            const ParamRange range = VinMaxRange(design->params.Vin);
            vinMax = ReadWholeNumber(*request.vinMax);
            if (!vinMax || !InRange(*vinMax, range)) {
                refuse({std::string(kVinMaxName), range});
                return run;
            }
        }
        PartChoices choices;
        if (std::optional<Refusal> refusal = ReadChoices(request, choices)) {
            refuse(std::move(*refusal));
            return run;
        }
        run.design = *design;
        run.shown = window.ResultTexts();
        DesignReview review =
            Review(request.topology, design->params, design->results, vinMax, choices);
        run.preferred = review.preferred;
        run.asBuilt = review.asBuilt;
        run.advice = std::move(review.advice);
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

std::string_view UsedPartKey(UsedPart part) {
    constexpr std::array<std::string_view, kUsedParts.size()> kKeys{"use_ct",  "use_l",  "use_co",
                                                                    "use_rsc", "use_r1", "use_r2"};
    return kKeys[static_cast<std::size_t>(part)];
}

std::string_view FieldKey(ParamField field) {
    constexpr std::array<std::string_view, 8> kKeys{"vin",  "vout", "vrip", "vf",
                                                    "vsat", "ct",   "iout", "r1"};
    return kKeys[static_cast<std::size_t>(field)];
}

}  // namespace corvalen

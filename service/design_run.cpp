// SPDX-License-Identifier: MIT
// Implements design_run.h: how a request ended.
#include "service/design_run.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/fields/field_texts.h"
#include "core/numeric/faults.h"
#include "core/numeric/fp_environment.h"
#include "core/parts/given_parts.h"
#include "core/review/reviewed_design.h"
#include "core/text/parse_number.h"

namespace corvalen {
namespace {

// The circuits' other usual names.
constexpr std::array<std::pair<std::string_view, Topology>, 3> kOtherTopologyNames{{
    {"buck", Topology::StepDown},
    {"boost", Topology::StepUp},
    {"inverting", Topology::Inverter},
}};

// A text that reached the design as a field's text is read as the window reads one; a
// not-a-number is a fault, as in the window's fields.
double ReadText(const std::string& text) {
    const double value = ParseNumber(text);
    if (std::isnan(value)) throw EInvalidOp();
    return value;
}

// A failure that names the text it refuses.
struct RequestRefusal {
    std::string field;
    std::optional<ParamRange> range;
};

// The parts used, each with its batch column and the member of the choices it fills.
struct UsedPart {
    std::optional<std::string> DesignRequest::*text;
    std::string_view column;
    std::optional<double> PartChoices::*choice;
};

constexpr std::array<UsedPart, 6> kUsedParts{{
    {&DesignRequest::useCt, "use_ct", &PartChoices::CT},
    {&DesignRequest::useL, "use_l", &PartChoices::L},
    {&DesignRequest::useCo, "use_co", &PartChoices::CO},
    {&DesignRequest::useRsc, "use_rsc", &PartChoices::Rsc},
    {&DesignRequest::useR1, "use_r1", &PartChoices::R1},
    {&DesignRequest::useR2, "use_r2", &PartChoices::R2},
}};

// The parts' texts read into choices, or what refuses them: the core's rule for given parts.
std::optional<RequestRefusal> ReadChoices(const DesignRequest& request, PartChoices& choices) {
    for (const UsedPart& part : kUsedParts) {
        const std::optional<std::string>& text = request.*part.text;
        if (!text) continue;
        const double value = ReadText(*text);
        if (!IsGivenPartAccepted(request.topology, part.choice, value)) {
            const bool isCt = part.choice == &PartChoices::CT;
            return RequestRefusal{
                std::string(part.column),
                isCt ? std::optional(GivenPartRange(request.topology, part.choice)) : std::nullopt};
        }
        choices.*part.choice = value;
    }
    if (!IsDividerWhole(choices))
        return RequestRefusal{choices.R1 ? "use_r1" : "use_r2", std::nullopt};
    return std::nullopt;
}

// Runs `compute`; a floating-point fault it raises becomes `outcome` and `error`, and leaves the
// floating-point environment as a fresh program has it.
template <class Compute>
void ReportingFaults(Outcome& outcome, std::string& error, const Compute& compute) {
    try {
        compute();
    } catch (const EMathError& fault) {
        RestoreFloatingPointEnvironment();
        outcome = Outcome::Fault;
        error = ErrorBoxText(fault.Message());
    }
}

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Computed:
            return "computed";
        case Outcome::Refused:
            return "refused";
        case Outcome::Fault:
            break;
    }
    return "fault";
}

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
    ReportingFaults(run.outcome, run.error, [&] {
        const CalculationOutcome outcome = Calculate(request.topology, request.texts);
        if (const auto* refused = std::get_if<Refusal>(&outcome)) {
            run.outcome = Outcome::Refused;
            run.error = std::string(kInvalidParamMessage);
            run.field = std::string(ParamName(refused->field));
            run.range = refused->range;
            run.reason = refused->reason;
            return;
        }
        const auto* design = &std::get<CalculatedDesign>(outcome);
        const auto refuse = [&run](RequestRefusal refusal) {
            run.outcome = Outcome::Refused;
            run.error = std::string(kInvalidParamMessage);
            run.field = std::move(refusal.field);
            run.range = refusal.range;
        };
        std::optional<double> vinMax;
        if (request.vinMax) {
            const ParamRange range = VinMaxRange(design->params.Vin);
            vinMax = ReadText(*request.vinMax);
            if (!InRange(*vinMax, range)) {
                refuse({std::string(kVinMaxField), range});
                return;
            }
        }
        PartChoices choices;
        if (std::optional<RequestRefusal> refusal = ReadChoices(request, choices)) {
            refuse(std::move(*refusal));
            return;
        }
        std::optional<double> resistance;
        if (request.inductorResistance) {
            resistance = ReadText(*request.inductorResistance);
            if (!IsUsablePart(*resistance)) {
                refuse({"l_dcr", std::nullopt});
                return;
            }
        }
        run.design = *design;
        run.shown = ResultTexts(design->results);
        ReviewedDesign reviewed =
            ReviewDesign(request.topology, *design, vinMax, choices, resistance);
        // Drawn before the review is kept: a fault in them leaves the run as one in the review.
        if (request.withWaveforms) {
            run.waveforms =
                IdealWaveforms(request.topology, design->params, reviewed.partsReview.asBuilt);
        }
        run.preferred = reviewed.partsReview.preferred;
        run.asBuilt = reviewed.partsReview.asBuilt;
        run.advice = std::move(reviewed.partsReview.advice);
        run.losses = reviewed.losses;
        run.inputCapacitor = reviewed.inputCapacitor;
    });
    return run;
}

SweepRun RunSweep(Topology topology, const DesignRun& run, const SweepRange& range,
                  const std::vector<double>& values) {
    SweepRun sweep;
    ReportingFaults(sweep.outcome, sweep.error, [&] {
        sweep.points = SweepPoints(topology, run.design.params, run.asBuilt.parts, range, values);
    });
    return sweep;
}

bool HasAdviceError(const DesignRun& run) {
    return std::any_of(run.advice.begin(), run.advice.end(),
                       [](const Advice& advice) { return advice.severity == Severity::Error; });
}

std::optional<Topology> TopologyNamed(std::string_view name) {
    const std::string_view trimmed = Trimmed(name);
    for (const Topology topology : kTopologies) {
        if (EqualIgnoringCase(TopologyName(topology), trimmed)) return topology;
    }
    for (const auto& [other, topology] : kOtherTopologyNames) {
        if (EqualIgnoringCase(other, trimmed)) return topology;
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

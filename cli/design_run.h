#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "advice.h"
#include "calculate.h"
#include "losses.h"
#include "preferred_values.h"
#include "review.h"

namespace corvalen {

// How a run ended, with the process exit code each stands for.
enum class RunStatus { Computed = 0, OutOfRange = 1, Usage = 2, Fault = 3 };

// The parts a user has, each in place of the suggested standard part.
enum class UsedPart { CT, L, CO, Rsc, R1, R2 };
inline constexpr std::array kUsedParts{UsedPart::CT,  UsedPart::L,  UsedPart::CO,
                                       UsedPart::Rsc, UsedPart::R1, UsedPart::R2};

// The texts of one design as the command line gives them: the eight field texts (the window's
// start-up text where none is given), an optional highest input voltage and the texts of the
// parts used.
struct DesignRequest {
    Topology topology = Topology::StepDown;
    std::array<std::string, 8> texts;
    std::optional<std::string> vinMax;
    std::array<std::optional<std::string>, kUsedParts.size()> used;
    // The inductor's resistance, Ohm, for its share of the losses.
    std::optional<std::string> inductorResistance;
};

// A request with every field at its start-up text.
DesignRequest StartupRequest(Topology topology);

struct DesignRun {
    RunStatus status = RunStatus::Computed;
    // For a failure: the message, and the field it names ("Vout", "VinMax"), if any, with the
    // range it must lie in where one was broken.
    std::string error;
    std::string field;
    std::optional<ParamRange> range;
    // For a computed design: the shown texts, the stored values and what the core adds to them.
    std::array<std::string, 7> shown;
    CalculatedDesign design{};
    PreferredParts preferred;
    AsBuilt asBuilt{};
    std::vector<Advice> advice;
    LossReport losses;
    InputCapacitor inputCapacitor{};
};

// Runs the window's calculate procedure on the request's texts, then the advisor. A
// floating-point fault is reported, not thrown, and the floating-point environment is restored
// after it.
DesignRun RunDesign(const DesignRequest& request);

std::string_view TopologyName(Topology topology);  // "step-down", "step-up", "inverter"
std::optional<Topology> TopologyNamed(std::string_view name);

// A field's name on the command line: "vin" is both the option --vin and the batch column.
std::string_view FieldKey(ParamField field);
// A used part's name: "use_l" is the batch column, --use-l the option.
std::string_view UsedPartKey(UsedPart part);
// The inductor resistance's name: the batch column; --l-dcr the option.
inline constexpr std::string_view kInductorResistanceKey = "l_dcr";

}  // namespace corvalen

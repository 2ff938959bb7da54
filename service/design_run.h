// SPDX-License-Identifier: MIT
// How a request ended.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/losses.h"
#include "core/analysis/sweep.h"
#include "core/analysis/waveforms.h"
#include "core/converter/calculate.h"
#include "core/fields/field_texts.h"
#include "core/parts/preferred_values.h"
#include "core/review/advice.h"
#include "core/review/parts_review.h"

namespace corvalen {

// How a request ended: computed, a value refused (not a number, or out of range: the run names
// the field and the reason), or a floating-point fault. Each front end says it in its own way:
// the command line as its exit status, the web page as a word.
enum class Outcome { Computed, Refused, Fault };
// "computed", "refused", "fault".
std::string_view OutcomeName(Outcome outcome);

// The texts of one design as the command line gives them: the eight field texts (the window's
// start-up text where none is given), an optional highest input voltage and the texts of the
// parts a user has, each in place of the suggested standard part (R1 and R2 together). Each is
// read as the window reads a field.
struct DesignRequest {
    Topology topology = Topology::StepDown;
    std::array<std::string, 8> texts;
    std::optional<std::string> vinMax;
    std::optional<std::string> useCt, useL, useCo, useRsc, useR1, useR2;
    // The inductor's resistance, Ohm, for its share of the losses.
    std::optional<std::string> inductorResistance;
    // The ideal waveforms too, which only some outputs show: a fault in drawing them is then a
    // fault of the run, and an output that leaves them out cannot meet it.
    bool withWaveforms = true;
};

// A request with every field at its start-up text.
DesignRequest StartupRequest(Topology topology);

// The name a refusal of the highest input voltage gives as its field.
inline constexpr std::string_view kVinMaxField = "VinMax";

struct DesignRun {
    Outcome outcome = Outcome::Computed;
    // For a failure: the message, and the field it names ("Vout", "VinMax"), if any, with the
    // range it must lie in where one was broken.
    std::string error;
    std::string field;
    std::optional<ParamRange> range;
    // For a field that the calculation refused: why, as the core says.
    std::optional<RefusalReason> reason;
    // For a computed design: the shown texts, the stored values and what the core adds to them.
    std::array<std::string, 7> shown;
    CalculatedDesign design{};
    PreferredParts preferred;
    AsBuilt asBuilt{};
    std::vector<Advice> advice;
    LossReport losses;
    InputCapacitor inputCapacitor{};
    // Where the request asked for them.
    std::optional<DesignWaveforms> waveforms;
};

// Runs the core's calculate procedure on the request's texts, then the advisor, and draws the
// waveforms where asked. A floating-point fault is reported, not thrown, and the floating-point
// environment is restored after it.
DesignRun RunDesign(const DesignRequest& request);

// The converter that a computed run's parts build, at each value of a sweep; or the
// floating-point fault that one of the points meets, reported as RunDesign reports one.
struct SweepRun {
    Outcome outcome = Outcome::Computed;
    std::string error;  // for a fault: its message
    std::vector<OperatingPoint> points;
};
SweepRun RunSweep(Topology topology, const DesignRun& run, const SweepRange& range,
                  const std::vector<double>& values);

// Whether a computed design's advice holds an error.
bool HasAdviceError(const DesignRun& run);

// The circuit a name gives, without regard to case or surrounding blanks; "buck", "boost" and
// "inverting" name the same circuits.
std::optional<Topology> TopologyNamed(std::string_view name);

// Whether two texts are equal when ASCII letters are compared without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// The text without the blanks (spaces and tabs) around it.
std::string_view Trimmed(std::string_view text);

// A field's name on the command line: "vin" is both the option --vin and the batch column.
std::string_view FieldKey(ParamField field);

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Implements sweep_output.h: A sweep as the command line gives it.
#include "cli/sweep_output.h"

#include <algorithm>
#include <cstddef>

#include "cli/failure.h"
#include "cli/row_output.h"
#include "cli/run_status.h"
#include "core/analysis/as_built_figures.h"
#include "core/text/parse_number.h"
#include "core/text/quantity_text.h"
#include "service/json_writer.h"
#include "service/report_json.h"

namespace corvalen {

std::optional<SweepRange> ReadSweepRange(std::string_view text, std::string& error) {
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    SweepRange range{};
    QuantityUnit unit = kVolt;
    if (equals != std::string_view::npos && EqualIgnoringCase(name, "vin")) {
        range.over = SweepRange::Over::Vin;
    } else if (equals != std::string_view::npos && EqualIgnoringCase(name, "iout")) {
        range.over = SweepRange::Over::Io;
        unit = kMilliAmp;
    } else {
        error = "--over \"" + std::string(text) + "\": give vin=FIRST:LAST:STEP or iout=...";
        return std::nullopt;
    }
    std::string_view rest = text.substr(equals + 1);
    double* const targets[] = {&range.first, &range.last, &range.step};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t colon = i < 2 ? rest.find(':') : std::string_view::npos;
        if (i < 2 && colon == std::string_view::npos) {
            error = "--over \"" + std::string(text) + "\": give FIRST:LAST:STEP";
            return std::nullopt;
        }
        const std::string_view part = rest.substr(0, colon);
        const QuantityReading reading = ReadQuantity(part, unit);
        if (reading.problem != QuantityProblem::None) {
            error = "--over \"" + std::string(text) + "\": \"" + std::string(part) +
                    "\" is not a number in " + (unit.fieldPower == 0 ? "V" : "mA");
            return std::nullopt;
        }
        *targets[i] = ParseNumber(reading.fieldText);
        if (colon != std::string_view::npos) rest = rest.substr(colon + 1);
    }
    return range;
}

RunStatus WriteSweep(std::ostream& out, std::ostream& err, Topology topology, const DesignRun& run,
                     const SweepRange& range, std::size_t points, bool csv, bool jsonErrors) {
    const bool overIo = range.over == SweepRange::Over::Io;
    if (csv) {
        std::string header = "point,Iout,regulates";
        for (const PointFigure& figure : kPointFigures) header += "," + std::string(figure.key);
        out << header << "\n";
    }
    // The points are worked out a block at a time and written as they come, so that a sweep
    // holds a block's values and figures, not all of them.
    constexpr std::size_t kPointsPerBlock = 256;
    RowOutput output(out);
    std::vector<double> values;
    std::string text;
    for (std::size_t first = 0; first < points && output.Open(); first += kPointsPerBlock) {
        values.clear();
        for (std::size_t i = first; i < std::min(points, first + kPointsPerBlock); ++i) {
            values.push_back(SweepValue(range, i));
        }
        const SweepRun block = RunSweep(topology, run, range, values);
        if (block.outcome != Outcome::Computed) {
            const RunStatus written = output.Finish(RunStatus::Computed, err, "sweep", "point");
            if (written != RunStatus::Computed) return written;
            ReportFailure({StatusOf(block.outcome), {}, block.error}, out, err, !csv || jsonErrors);
            return StatusOf(block.outcome);
        }
        for (std::size_t j = 0; j < block.points.size(); ++j) {
            const OperatingPoint& point = block.points[j];
            const double io = overIo ? values[j] : run.design.params.Io;
            const std::size_t number = first + j + 1;
            text.clear();
            if (csv) {
                text += std::to_string(number) + "," + ValueText(io) + "," +
                        (point.regulates ? "true" : "false");
                for (const PointFigure& figure : kPointFigures) {
                    text +=
                        "," + (point.regulates ? ValueText(point.*figure.member) : std::string());
                }
            } else {
                JsonWriter json(text);
                json.BeginObject();
                json.Key("point");
                json.Count(number);
                json.Key("Iout");
                WriteJsonValue(json, io);
                WritePointMembers(json, point);
                json.EndObject();
            }
            text += "\n";
            if (!output.Write(text)) break;
        }
    }
    return output.Finish(RunStatus::Computed, err, "sweep", "point");
}

}  // namespace corvalen

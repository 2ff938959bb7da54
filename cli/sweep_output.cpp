#include "sweep_output.h"

#include "as_built_figures.h"
#include "json_writer.h"
#include "number_text.h"
#include "quantity_text.h"
#include "report.h"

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

void WriteSweep(std::ostream& out, const DesignRun& run, const SweepRange& range,
                const std::vector<double>& values, const std::vector<OperatingPoint>& points,
                bool csv) {
    const bool overIo = range.over == SweepRange::Over::Io;
    std::string text;
    if (csv) {
        text += "point,Iout,regulates";
        for (const PointFigure& figure : kPointFigures) text += "," + std::string(figure.key);
        text += "\n";
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OperatingPoint& point = points[i];
        const double io = overIo ? values[i] : run.design.params.Io;
        if (csv) {
            text += std::to_string(i + 1) + "," + ValueText(io) + "," +
                    (point.regulates ? "true" : "false");
            for (const PointFigure& figure : kPointFigures) {
                text += "," + (point.regulates ? ValueText(point.*figure.member) : std::string());
            }
            text += "\n";
            continue;
        }
        JsonWriter json(text);
        json.BeginObject();
        json.Key("point");
        json.Count(i + 1);
        json.Key("Iout");
        WriteJsonValue(json, io);
        WritePointMembers(json, point);
        json.EndObject();
        text += "\n";
    }
    out << text;
}

}  // namespace corvalen

#include "batch.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "csv.h"
#include "estimate_json.h"
#include "field_texts.h"
#include "number_text.h"
#include "report.h"

namespace corvalen {
namespace {

constexpr std::string_view kTopologyColumn = "topology";
constexpr std::string_view kVinMaxColumn = "vin_max";

// What one column of the input fills.
struct Column {
    enum class Kind { Topology, Field, VinMax, Used, InductorResistance } kind;
    ParamField field = ParamField::Vin;
    UsedPart part = UsedPart::CT;
};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<Column> ColumnNamed(std::string_view name) {
    if (name == kTopologyColumn) return Column{Column::Kind::Topology};
    if (name == kVinMaxColumn) return Column{Column::Kind::VinMax};
    if (name == kInductorResistanceKey) return Column{Column::Kind::InductorResistance};
    const auto* const part = std::find_if(kUsedParts.begin(), kUsedParts.end(),
                                          [name](UsedPart p) { return UsedPartKey(p) == name; });
    if (part != kUsedParts.end()) return Column{Column::Kind::Used, ParamField::Vin, *part};
    const auto* const field = std::find_if(kParamFields.begin(), kParamFields.end(),
                                           [name](ParamField f) { return FieldKey(f) == name; });
    if (field == kParamFields.end()) return std::nullopt;
    return Column{Column::Kind::Field, *field};
}

// The columns of the header row, or the reason it cannot be used.
struct Header {
    std::vector<Column> columns;
    std::string error;
};

Header ReadHeader(std::vector<std::string> names) {
    Header header;
    // A byte-order mark, as spreadsheet programs write it, is not part of the first name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (names.front().starts_with(kByteOrderMark)) names.front().erase(0, kByteOrderMark.size());
    std::vector<std::string_view> seen;
    for (const std::string& raw : names) {
        const std::string_view name = Trimmed(raw);
        const std::optional<Column> column = ColumnNamed(name);
        if (!column) {
            header.error = "unknown column \"" + std::string(name) + "\"";
            return header;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            header.error = "column \"" + std::string(name) + "\" given twice";
            return header;
        }
        seen.push_back(name);
        header.columns.push_back(*column);
    }
    return header;
}

// One input row turned into a request, or the reason it cannot be.
struct RowRequest {
    DesignRequest request;
    std::string error;
    std::string field;
};

RowRequest ReadRow(const std::vector<Column>& columns, const std::vector<std::string>& cells) {
    RowRequest row{StartupRequest(Topology::StepDown), {}, {}};
    if (cells.size() != columns.size()) {
        row.error = "expected " + std::to_string(columns.size()) + " cells, found " +
                    std::to_string(cells.size());
        return row;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        switch (columns[i].kind) {
            case Column::Kind::Topology: {
                const std::string_view name = Trimmed(cells[i]);
                const std::optional<Topology> topology = TopologyNamed(name);
                if (!topology) {
                    row.error = "unknown topology \"" + std::string(name) + "\"";
                    row.field = kTopologyColumn;
                    return row;
                }
                row.request.topology = *topology;
                break;
            }
            case Column::Kind::Field:
                row.request.texts[static_cast<std::size_t>(columns[i].field)] = cells[i];
                break;
            case Column::Kind::VinMax:
                if (!Trimmed(cells[i]).empty()) row.request.vinMax = cells[i];
                break;
            case Column::Kind::InductorResistance:
                if (!Trimmed(cells[i]).empty()) row.request.inductorResistance = cells[i];
                break;
            case Column::Kind::Used:
                if (!Trimmed(cells[i]).empty()) {
                    row.request.used[static_cast<std::size_t>(columns[i].part)] = cells[i];
                }
                break;
        }
    }
    return row;
}

std::string CsvHeaderLine() {
    std::string line = "row,topology";
    for (const ResultField field : kResultFields) line += "," + std::string(ResultName(field));
    return line +
           ",errors,warnings,worst,switch_peak,switch_peak_vin,efficiency_vin_min,"
           "efficiency_vin_max,error,field\n";
}

// The gravest severity among the advice, empty for none.
std::string_view WorstSeverity(const DesignRun& run) {
    if (run.advice.empty()) return {};
    return SeverityName(run.advice.front().severity);
}

std::string AdviceCodes(const DesignRun& run, Severity severity) {
    std::string codes;
    for (const Advice& a : run.advice) {
        if (a.severity != severity) continue;
        if (!codes.empty()) codes += ' ';
        codes += a.code;
    }
    return codes;
}

std::string CsvLine(std::size_t number, std::string_view topology, const DesignRun& run) {
    std::string line = std::to_string(number) + "," + CsvField(topology);
    for (const std::string& shown : run.shown) line += "," + CsvField(shown);
    line += "," + AdviceCodes(run, Severity::Error) + "," + AdviceCodes(run, Severity::Warning);
    line += "," + std::string(WorstSeverity(run)) + ",";
    if (run.status == RunStatus::Computed) {
        const OperatingPoint& peak = HighestEnd(run.asBuilt, &OperatingPoint::switchPeak);
        line += ShortestText(peak.switchPeak) + "," + ShortestText(peak.Vin);
        // The estimate at an end that does not regulate is left empty.
        for (const Losses* end : {&run.losses.given.atVinMin, &run.losses.given.atVinMax}) {
            line += "," + (end->regulates ? ShortestText(end->efficiency) : std::string());
        }
    } else {
        line += ",,,";
    }
    return line + "," + CsvField(run.error) + "," + CsvField(run.field) + "\n";
}

void WriteJsonLine(std::string& out, std::size_t number, const RowRequest& row,
                   const DesignRun& run, BatchWaveforms waveforms) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("row");
    json.Count(number);
    if (run.status == RunStatus::Computed) {
        WriteReportMembers(json, row.request.topology, run);
        if (waveforms == BatchWaveforms::Write) {
            WriteWaveformsMember(json, row.request.topology, run);
        }
    } else {
        if (row.error.empty()) {
            json.Key("topology");
            json.String(TopologyName(row.request.topology));
        }
        WriteFailureMembers(json, run);
    }
    json.EndObject();
    out += '\n';
}

}  // namespace

RunStatus RunBatch(std::istream& in, std::ostream& out, std::ostream& err, BatchFormat format,
                   BatchWaveforms waveforms) {
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    CsvReader reader(text);

    const std::optional<std::vector<std::string>> names = reader.Next();
    if (!names) {
        err << "corvalen-cli batch: no header row\n";
        return RunStatus::Usage;
    }
    const Header header = ReadHeader(*names);
    if (!header.error.empty()) {
        err << "corvalen-cli batch: " << header.error << "\n";
        return RunStatus::Usage;
    }

    RunStatus worst = RunStatus::Computed;
    std::string buffer;
    if (format == BatchFormat::Csv) buffer += CsvHeaderLine();
    std::size_t number = 0;
    while (const std::optional<std::vector<std::string>> cells = reader.Next()) {
        ++number;
        const RowRequest row = ReadRow(header.columns, *cells);
        DesignRun run;
        if (row.error.empty()) {
            run = RunDesign(row.request);
        } else {
            run.status = RunStatus::Usage;
            run.error = row.error;
            run.field = row.field;
        }
        if (format == BatchFormat::Csv) {
            const std::string_view topology =
                row.error.empty() ? TopologyName(row.request.topology) : std::string_view{};
            buffer += CsvLine(number, topology, run);
        } else {
            WriteJsonLine(buffer, number, row, run, waveforms);
        }
        worst = std::max(worst, run.status);
        constexpr std::size_t kFlushSize = 1 << 16;
        if (buffer.size() >= kFlushSize) {
            out << buffer;
            buffer.clear();
        }
    }
    out << buffer;
    return worst;
}

}  // namespace corvalen

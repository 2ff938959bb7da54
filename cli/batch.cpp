#include "batch.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <string>

#include "csv.h"
#include "estimate_json.h"
#include "failure.h"
#include "field_texts.h"
#include "ordered_chunks.h"
#include "quantity_options.h"
#include "report.h"

namespace corvalen {
namespace {

constexpr std::string_view kTopologyColumn = "topology";

// What one column of the input fills: the topology, a value, or nothing (it passes through).
struct Column {
    std::string name;  // as the header gives it, without surrounding blanks
    enum class Kind { Topology, Quantity, Other } kind = Kind::Other;
    const QuantityOption* option = nullptr;
};

// The columns of the header row, or the reason it cannot be used.
struct Header {
    std::vector<Column> columns;
    std::string error;
};

Header ReadHeader(std::vector<std::string> names, bool strictColumns) {
    Header header;
    // A byte-order mark, as spreadsheet programs write it, is not part of the first name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (names.front().starts_with(kByteOrderMark)) names.front().erase(0, kByteOrderMark.size());
    for (const std::string& raw : names) {
        Column column{std::string(Trimmed(raw))};
        if (EqualIgnoringCase(column.name, kTopologyColumn)) {
            column.kind = Column::Kind::Topology;
        } else if ((column.option = OptionForColumn(column.name))) {
            column.kind = Column::Kind::Quantity;
        } else if (strictColumns) {
            header.error = "unknown column \"" + column.name + "\"";
            return header;
        }
        const bool repeated =
            column.kind != Column::Kind::Other &&
            std::any_of(header.columns.begin(), header.columns.end(), [&column](const Column& c) {
                return c.kind == column.kind && c.option == column.option;
            });
        if (repeated) {
            header.error = "column \"" + column.name + "\" given twice";
            return header;
        }
        header.columns.push_back(std::move(column));
    }
    return header;
}

// One input row turned into a design, or the reason it could not be.
struct RowRun {
    DesignRequest request = StartupRequest(Topology::StepDown);
    DesignRun run;
    bool read = false;    // the cells made a request, which then ran
    std::string message;  // for a refused value: its range and the window's words
};

RowRun ReadRow(const std::vector<Column>& columns, const std::vector<std::string>& cells,
               const BatchOptions& options) {
    RowRun row;
    // Only a row that writes its waveforms draws them; a fault in them is then the row's.
    row.request.withWaveforms =
        options.format == BatchFormat::Json && options.waveforms == BatchWaveforms::Write;
    // The cells of the value columns, in the order of QuantityOptions(), for the messages.
    std::vector<std::string> given(QuantityOptions().size());
    const auto fail = [&row](RunStatus status, std::string error, std::string_view field) {
        row.run.status = status;
        row.run.error = std::move(error);
        row.run.field = std::string(field);
        return row;
    };
    if (cells.size() != columns.size()) {
        return fail(RunStatus::Usage,
                    "expected " + std::to_string(columns.size()) + " cells, found " +
                        std::to_string(cells.size()),
                    {});
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        // An empty cell is a missing value, as a missing column is.
        if (column.kind == Column::Kind::Other || Trimmed(cells[i]).empty()) continue;
        if (column.kind == Column::Kind::Topology) {
            const std::optional<Topology> topology = TopologyNamed(cells[i]);
            if (!topology) {
                return fail(RunStatus::Usage,
                            "unknown topology \"" + std::string(Trimmed(cells[i])) + "\"",
                            kTopologyColumn);
            }
            row.request.topology = *topology;
            continue;
        }
        OptionReading reading =
            ReadOption(*column.option, column.option->column, cells[i], options.lenient);
        if (reading.status != RunStatus::Computed) {
            return fail(reading.status, reading.message, column.option->column);
        }
        Store(*column.option, row.request, std::move(reading.text));
        given[static_cast<std::size_t>(column.option - QuantityOptions().data())] = cells[i];
    }
    row.read = true;
    row.run = RunDesign(row.request);
    if (row.run.status == RunStatus::OutOfRange)
        row.message = RefusalMessage(row.request, row.run, "", given);
    return row;
}

std::string CsvHeaderLine(const std::vector<Column>& columns) {
    std::string line;
    for (const Column& column : columns) line += CsvField(column.name) + ",";
    line += "row,topology";
    for (const ResultField field : kResultFields) line += "," + std::string(ResultName(field));
    return line +
           ",L_std,CO_std,Rsc_std,R2_std,CT_std,R1_pair,R2_pair,Vout_pair,errors,warnings,worst,"
           "switch_peak,switch_peak_vin,efficiency_vin_min,efficiency_vin_max,error,field,"
           "message\n";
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

std::string CsvLine(std::size_t number, const std::vector<std::string>& cells, const RowRun& row) {
    std::string line;
    for (const std::string& cell : cells) line += CsvField(cell) + ",";
    const std::string_view topology = row.read ? TopologyName(row.request.topology) : "";
    line += std::to_string(number) + "," + CsvField(topology);
    const DesignRun& run = row.run;
    for (const std::string& shown : run.shown) line += "," + CsvField(shown);
    const bool computed = run.status == RunStatus::Computed;
    const auto value = [computed](const std::optional<PreferredChoice>& choice) {
        return computed && choice ? ValueText(choice->value) : std::string();
    };
    const PreferredParts& parts = run.preferred;
    for (const auto* choice : {&parts.L, &parts.CO, &parts.Rsc, &parts.R2, &parts.CT}) {
        line += "," + value(*choice);
    }
    const bool paired = computed && parts.feedback;
    for (const auto member : {&FeedbackPair::R1, &FeedbackPair::R2, &FeedbackPair::Vout}) {
        line += "," + (paired ? ValueText((*parts.feedback).*member) : std::string());
    }
    line += "," + AdviceCodes(run, Severity::Error) + "," + AdviceCodes(run, Severity::Warning);
    // The gravest severity, and the switch's peak at the harder end of the input range.
    line += "," + std::string(computed && !run.advice.empty()
                                  ? SeverityName(run.advice.front().severity)
                                  : std::string_view{});
    if (computed) {
        const OperatingPoint& peak = HighestEnd(run.asBuilt, &OperatingPoint::switchPeak);
        line += "," + ValueText(peak.switchPeak) + "," + ValueText(peak.Vin);
        // The estimate at an end that does not regulate is left empty.
        for (const Losses* end : {&run.losses.given.atVinMin, &run.losses.given.atVinMax}) {
            line += "," + (end->regulates ? ValueText(end->efficiency) : std::string());
        }
    } else {
        line += ",,,,";
    }
    return line + "," + CsvField(run.error) + "," + CsvField(run.field) + "," +
           CsvField(row.message) + "\n";
}

void WriteJsonLine(std::string& out, std::size_t number, const std::vector<Column>& columns,
                   const std::vector<std::string>& cells, const RowRun& row,
                   BatchWaveforms waveforms) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("row");
    json.Count(number);
    json.Key("input");
    json.BeginObject();
    for (std::size_t i = 0; i < std::min(columns.size(), cells.size()); ++i) {
        json.Key(columns[i].name);
        json.String(cells[i]);
    }
    json.EndObject();
    if (row.run.status == RunStatus::Computed) {
        WriteReportMembers(json, row.request.topology, row.run);
        if (waveforms == BatchWaveforms::Write) {
            WriteWaveformsMember(json, row.request.topology, row.run);
        }
    } else {
        if (row.read) {
            json.Key("topology");
            json.String(TopologyName(row.request.topology));
        }
        WriteFailureMembers(json, row.run);
        if (!row.message.empty()) {
            json.Key("message");
            json.String(row.message);
        }
    }
    json.EndObject();
    out += '\n';
}

// In blocks: copying the stream buffer into a string stream reads standard input, which stays
// in step with C's stdio, one character at a time.
std::string ReadAll(std::istream& in) {
    std::string text;
    std::array<char, 65536> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

// About what a row writes, without its waveforms.
constexpr std::size_t kJsonRowBytes = 10240;
constexpr std::size_t kCsvRowBytes = 512;

}  // namespace

RunStatus RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const BatchOptions& options) {
    const std::string text = ReadAll(in);
    const bool json = options.format == BatchFormat::Json;
    const char delimiter = options.delimiter != '\0' ? options.delimiter : FindDelimiter(text);
    CsvReader reader(text, delimiter);

    const std::optional<std::vector<std::string>> names = reader.Next();
    const Header header =
        names ? ReadHeader(*names, options.strictColumns) : Header{{}, "no header row"};
    if (!header.error.empty()) {
        ReportFailure({RunStatus::Usage, {}, "batch: " + header.error}, out, err, json);
        return RunStatus::Usage;
    }

    // Only the records are found here; their fields are read where they are designed.
    std::vector<std::string_view> records;
    while (const std::optional<std::string_view> record = reader.NextRecord()) {
        records.push_back(*record);
    }

    // Rows are designed on every core, in chunks whose texts are written in the rows' order.
    struct Chunk {
        std::string text;
        RunStatus worst = RunStatus::Computed;
    };
    const auto designRows = [&records, &header, &options, delimiter, json](
                                std::size_t begin, std::size_t end, Chunk& chunk) {
        chunk.worst = RunStatus::Computed;
        chunk.text.clear();
        // Room for the chunk's rows at once: growing by doubling copied the text as many times.
        chunk.text.reserve((end - begin) * (json ? kJsonRowBytes : kCsvRowBytes));
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t number = i + 1;
            const std::vector<std::string> cells =
                CsvReader(records[i], delimiter).Next().value_or(std::vector<std::string>{});
            const RowRun row = ReadRow(header.columns, cells, options);
            if (json) {
                WriteJsonLine(chunk.text, number, header.columns, cells, row, options.waveforms);
            } else {
                chunk.text += CsvLine(number, cells, row);
            }
            const bool adviceError =
                options.strict && row.run.status == RunStatus::Computed && HasAdviceError(row.run);
            chunk.worst =
                std::max(chunk.worst, adviceError ? RunStatus::AdviceError : row.run.status);
        }
    };
    RunStatus worst = RunStatus::Computed;
    if (!json) out << CsvHeaderLine(header.columns);
    // Small enough that the last chunks leave no core idle for long.
    constexpr std::size_t kRowsPerChunk = 64;
    ForChunksInOrder<Chunk>(records.size(), kRowsPerChunk, designRows,
                            [&out, &worst](const Chunk& chunk) {
                                out << chunk.text;
                                worst = std::max(worst, chunk.worst);
                            });
    return worst;
}

}  // namespace corvalen

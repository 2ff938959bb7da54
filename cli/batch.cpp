// SPDX-License-Identifier: MIT
// Implements batch.h: the ideal waveforms make a JSON row several times longer.
#include "cli/batch.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/csv_input.h"
#include "cli/failure.h"
#include "cli/ordered_chunks.h"
#include "cli/row_output.h"
#include "cli/run_status.h"
#include "core/fields/field_texts.h"
#include "service/estimate_json.h"
#include "service/quantity_options.h"
#include "service/report_json.h"

namespace corvalen {
namespace {

constexpr std::string_view kTopologyColumn = "topology";

// A row's cells, pointing into its record.
using Cells = std::vector<std::string_view>;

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

Header ReadHeader(Cells names, bool strictColumns) {
    Header header;
    // A byte-order mark, as spreadsheet programs write it, is not part of the first name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (names.front().starts_with(kByteOrderMark)) {
        names.front().remove_prefix(kByteOrderMark.size());
    }
    for (const std::string_view raw : names) {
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
    RunStatus status = RunStatus::Computed;  // the row's own, a usage error where not read
    bool read = false;                       // the cells made a request, which then ran
    std::string message;  // for a refused value: its range and the window's words
};

RowRun ReadRow(const std::vector<Column>& columns, const Cells& cells,
               const BatchOptions& options) {
    RowRun row;
    // Only a row that writes its waveforms draws them; a fault in them is then the row's.
    row.request.withWaveforms =
        options.format == BatchFormat::Json && options.waveforms == BatchWaveforms::Write;
    // The cells of the value columns, in the order of QuantityOptions(), for the messages.
    std::vector<std::string> given(QuantityOptions().size());
    const auto fail = [&row](RunStatus status, std::string error, std::string_view field) {
        row.status = status;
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
            ReadOption(*column.option, ColumnName(*column.option), cells[i], options.lenient);
        if (reading.outcome != Outcome::Computed) {
            return fail(StatusOf(reading.outcome), reading.message, ColumnName(*column.option));
        }
        Store(*column.option, row.request, std::move(reading.text));
        given[static_cast<std::size_t>(column.option - QuantityOptions().data())] = cells[i];
    }
    row.read = true;
    row.run = RunDesign(row.request);
    row.status = StatusOf(row.run.outcome);
    if (row.run.outcome == Outcome::Refused)
        row.message = RefusalMessage(row.request, row.run, "", given);
    return row;
}

// A row that could not be read into cells: only the reason.
RowRun UnreadRow(std::string error) {
    RowRun row;
    row.status = RunStatus::Usage;
    row.run.error = std::move(error);
    return row;
}

std::string OpenQuoteError(std::size_t line) {
    return "the quote opened on line " + std::to_string(line) + " is never closed";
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

// What a CSV output cell is written from: the row, its number, and whether it was computed.
struct CsvRow {
    std::size_t number;
    const RowRun& row;
    bool computed;
};

// One column the CSV output adds after the input's: its name, its cell, and whether the cell is
// a text that may need quoting.
struct OutputColumn {
    std::string_view name;
    std::function<std::string(const CsvRow&)> cell;
    bool quoted = false;
};

std::string ChoiceCell(const CsvRow& r,
                       const std::optional<PreferredChoice> PreferredParts::*part) {
    const std::optional<PreferredChoice>& choice = r.row.run.preferred.*part;
    return r.computed && choice ? ValueText(choice->value) : std::string();
}

std::string PairCell(const CsvRow& r, double FeedbackPair::*member) {
    const std::optional<FeedbackPair>& pair = r.row.run.preferred.feedback;
    return r.computed && pair ? ValueText((*pair).*member) : std::string();
}

// The switch's peak at the harder end of the input range.
std::string PeakCell(const CsvRow& r, double OperatingPoint::*member) {
    if (!r.computed) return {};
    return ValueText(HighestEnd(r.row.run.asBuilt, &OperatingPoint::switchPeak).*member);
}

// The estimate at an end that does not regulate is left empty.
std::string EfficiencyCell(const CsvRow& r, Losses LossEstimate::*end) {
    const Losses& losses = r.row.run.losses.given.*end;
    return r.computed && losses.regulates ? ValueText(losses.efficiency) : std::string();
}

// The columns the CSV output adds after the input's, in their order, each with its cell: the
// header and the values come from this one table.
const std::vector<OutputColumn>& OutputColumns() {
    static const std::vector<OutputColumn> columns = [] {
        std::vector<OutputColumn> list{
            {"row", [](const CsvRow& r) { return std::to_string(r.number); }},
            {kTopologyColumn,
             [](const CsvRow& r) {
                 return std::string(r.row.read ? TopologyName(r.row.request.topology) : "");
             },
             true},
        };
        std::transform(kResultFields.begin(), kResultFields.end(), std::back_inserter(list),
                       [](ResultField field) {
                           return OutputColumn{
                               ResultName(field),
                               [field](const CsvRow& r) {
                                   return r.row.run.shown[static_cast<std::size_t>(field)];
                               },
                               true};
                       });
        const auto choice = [](const std::optional<PreferredChoice> PreferredParts::*part) {
            return [part](const CsvRow& r) { return ChoiceCell(r, part); };
        };
        const auto pair = [](double FeedbackPair::*member) {
            return [member](const CsvRow& r) { return PairCell(r, member); };
        };
        const auto text = [](const std::string DesignRun::*member) {
            return [member](const CsvRow& r) { return r.row.run.*member; };
        };
        const std::vector<OutputColumn> rest{
            {"L_std", choice(&PreferredParts::L)},
            {"CO_std", choice(&PreferredParts::CO)},
            {"Rsc_std", choice(&PreferredParts::Rsc)},
            {"R2_std", choice(&PreferredParts::R2)},
            {"CT_std", choice(&PreferredParts::CT)},
            {"R1_pair", pair(&FeedbackPair::R1)},
            {"R2_pair", pair(&FeedbackPair::R2)},
            {"Vout_pair", pair(&FeedbackPair::Vout)},
            {"errors", [](const CsvRow& r) { return AdviceCodes(r.row.run, Severity::Error); }},
            {"warnings", [](const CsvRow& r) { return AdviceCodes(r.row.run, Severity::Warning); }},
            // The gravest severity.
            {"worst",
             [](const CsvRow& r) {
                 const std::vector<Advice>& advice = r.row.run.advice;
                 return std::string(r.computed && !advice.empty()
                                        ? SeverityName(advice.front().severity)
                                        : std::string_view{});
             }},
            {"switch_peak",
             [](const CsvRow& r) { return PeakCell(r, &OperatingPoint::switchPeak); }},
            {"switch_peak_vin", [](const CsvRow& r) { return PeakCell(r, &OperatingPoint::Vin); }},
            {"efficiency_vin_min",
             [](const CsvRow& r) { return EfficiencyCell(r, &LossEstimate::atVinMin); }},
            {"efficiency_vin_max",
             [](const CsvRow& r) { return EfficiencyCell(r, &LossEstimate::atVinMax); }},
            {"error", text(&DesignRun::error), true},
            {"field", text(&DesignRun::field), true},
            {"message", [](const CsvRow& r) { return r.row.message; }, true},
        };
        list.insert(list.end(), rest.begin(), rest.end());
        return list;
    }();
    return columns;
}

// The input's columns, then the output's; an input column named as one of the output's (its
// topology, say) is echoed as "input_" and its name, so that no name comes twice.
std::string CsvHeaderLine(const std::vector<Column>& columns) {
    const std::vector<OutputColumn>& output = OutputColumns();
    std::string line;
    for (const Column& column : columns) {
        const bool taken = std::any_of(
            output.begin(), output.end(),
            [&column](const OutputColumn& o) { return EqualIgnoringCase(o.name, column.name); });
        AppendCsvField(line, taken ? "input_" + column.name : column.name, CsvText::Echoed);
        line += ',';
    }
    for (const OutputColumn& o : output) {
        line += o.name;
        line += ',';
    }
    line.back() = '\n';
    return line;
}

// One row of CSV output, as many input cells as the header has columns: a short row's missing
// cells are empty, a long row's extra cells are left out (its error says why).
void WriteCsvLine(std::string& line, std::size_t number, std::size_t columns, const Cells& cells,
                  const RowRun& row) {
    for (std::size_t i = 0; i < columns; ++i) {
        AppendCsvField(line, i < cells.size() ? cells[i] : std::string_view{}, CsvText::Echoed);
        line += ',';
    }
    const CsvRow csvRow{number, row, row.status == RunStatus::Computed};
    bool first = true;
    for (const OutputColumn& column : OutputColumns()) {
        if (!first) line += ',';
        first = false;
        const std::string cell = column.cell(csvRow);
        if (column.quoted) {
            AppendCsvField(line, cell);
        } else {
            line += cell;
        }
    }
    line += '\n';
}

void WriteJsonLine(std::string& out, std::size_t number, const std::vector<Column>& columns,
                   const Cells& cells, const RowRun& row, BatchWaveforms waveforms) {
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
    if (row.status == RunStatus::Computed) {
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

// About what a row writes, without its waveforms.
constexpr std::size_t kJsonRowBytes = 10240;
constexpr std::size_t kCsvRowBytes = 512;
// Small enough that the last chunks leave no core idle for long.
constexpr std::size_t kRowsPerChunk = 64;

// Rows read one after another, designed together on one thread and written in their order.
struct Chunk {
    std::size_t first = 0;  // the number of its first row
    std::size_t rows = 0;
    // The first `rows` are its rows' records; any after them are kept for their storage.
    std::vector<std::string> records;
    // The line of a quote that its last record, which the input ended in, never closed.
    std::optional<std::size_t> openQuoteLine;
    Cells cells;  // of the row being designed
    std::string text;
    std::vector<std::size_t> ends;  // of each row's text
    RunStatus worst = RunStatus::Computed;

    void Begin(std::size_t number) {
        first = number;
        rows = 0;
        openQuoteLine.reset();
    }
    // Where the next record goes.
    std::string& NextRecord() {
        if (records.size() == rows) records.emplace_back();
        return records[rows];
    }
};

}  // namespace

RunStatus RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const BatchOptions& options) {
    const bool json = options.format == BatchFormat::Json;
    CsvInput input(in);
    RowOutput output(out);

    std::string names;
    const bool named = input.Next(names, true) == CsvInput::Got::Record;
    char delimiter = options.delimiter;
    Header header{{}, "no header row"};
    if (!output.Open()) {
        return output.Finish(RunStatus::Computed, err, "batch", "row");
    } else if (const auto line = input.Records().OpenQuoteLine(); named && line) {
        header.error = OpenQuoteError(*line);
    } else if (named) {
        if (delimiter == '\0') delimiter = FindDelimiter(names);
        Cells fields;
        ReadFields(names, delimiter, fields);
        header = ReadHeader(std::move(fields), options.strictColumns);
    }
    if (!header.error.empty()) {
        ReportFailure({RunStatus::Usage, {}, "batch: " + header.error}, out, err, json);
        return RunStatus::Usage;
    }

    // Rows are designed on every core, in chunks whose texts are written in the rows' order.
    const auto designRows = [&header, &options, delimiter, json](Chunk& chunk) {
        chunk.worst = RunStatus::Computed;
        chunk.text.clear();
        chunk.ends.clear();
        const std::size_t rowBytes = json ? kJsonRowBytes : kCsvRowBytes;
        // Room for the chunk's rows at once: growing by doubling copied the text as many times.
        chunk.text.reserve(chunk.rows * rowBytes);
        for (std::size_t i = 0; i < chunk.rows; ++i) {
            const std::size_t number = chunk.first + i;
            // And for a long row's echo, with the rows after it: the text grown after it holds
            // the echo would be held twice while it is copied.
            chunk.text.reserve(chunk.text.size() + chunk.records[i].size() +
                               (chunk.rows - i) * rowBytes);
            ReadFields(chunk.records[i], delimiter, chunk.cells);
            const bool unclosed = i + 1 == chunk.rows && chunk.openQuoteLine;
            const RowRun row = unclosed ? UnreadRow(OpenQuoteError(*chunk.openQuoteLine))
                                        : ReadRow(header.columns, chunk.cells, options);
            if (json) {
                WriteJsonLine(chunk.text, number, header.columns, chunk.cells, row,
                              options.waveforms);
            } else {
                WriteCsvLine(chunk.text, number, header.columns.size(), chunk.cells, row);
            }
            chunk.ends.push_back(chunk.text.size());
            const bool adviceError =
                options.strict && row.status == RunStatus::Computed && HasAdviceError(row.run);
            chunk.worst = std::max(chunk.worst, adviceError ? RunStatus::AdviceError : row.status);
        }
    };
    if (!json) out << CsvHeaderLine(header.columns);

    OrderedChunks<Chunk> chunks(designRows);
    RunStatus worst = RunStatus::Computed;
    const auto writeOldest = [&chunks, &output, &worst] {
        const Chunk& chunk = chunks.Oldest();
        // In pieces of whole rows, each one write where the rows are small, so that a stop
        // leaves no more than a piece to finish.
        constexpr std::size_t kPieceBytes = 65536;
        const std::string_view text = chunk.text;
        for (std::size_t row = 0, start = 0; row < chunk.ends.size();) {
            std::size_t next = row + 1;
            while (next < chunk.ends.size() && chunk.ends[next] - start <= kPieceBytes) ++next;
            const std::size_t end = chunk.ends[next - 1];
            if (!output.Write(text.substr(start, end - start), next - row)) break;
            row = next;
            start = end;
        }
        worst = std::max(worst, chunk.worst);
        chunks.TakeBack();
        // The rows reach the reader as they are designed, not when the input ends.
        output.Flush();
    };
    // Reads while there is room for a chunk and input has come, and writes the oldest chunk
    // otherwise; waits for input only when no chunk is in flight.
    std::size_t read = 0;
    bool filling = false;  // Next's slot holds rows not given yet
    bool ended = false;
    while (output.Open()) {
        if (!ended && !chunks.Full()) {
            Chunk& chunk = chunks.Next();
            if (!filling) chunk.Begin(read + 1);
            filling = true;
            const bool wait = !chunks.InFlight() && chunk.rows == 0;
            const CsvInput::Got got = input.Next(chunk.NextRecord(), wait);
            if (got == CsvInput::Got::Record) {
                ++read;
                ++chunk.rows;
                chunk.openQuoteLine = input.Records().OpenQuoteLine();
                if (chunk.rows < kRowsPerChunk) continue;
            }
            ended = got == CsvInput::Got::End;
            // The rows read go on to be designed while more are awaited.
            if (chunk.rows > 0) {
                chunks.Give();
                filling = false;
            }
            if (got == CsvInput::Got::Record) continue;
        }
        if (!chunks.InFlight()) {
            if (ended) break;
            continue;
        }
        writeOldest();
    }
    return output.Finish(worst, err, "batch", "row");
}

}  // namespace corvalen

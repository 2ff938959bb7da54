// SPDX-License-Identifier: MIT
// corvalen-cli's commands: the calculator's designs, standard parts and advice on the command line.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/failure.h"
#include "cli/file_replacement.h"
#include "cli/run_status.h"
#include "cli/stop_signals.h"
#include "cli/suggestion.h"
#include "cli/sweep_output.h"
#include "cli/text_report.h"
#include "core/fields/field_texts.h"
#include "service/design_run.h"
#include "service/pages.h"
#include "service/quantity_options.h"
#include "service/report_json.h"

namespace {

using corvalen::RunStatus;
using corvalen::Streams;

constexpr std::array<std::string_view, 7> kCommands{"step-down", "step-up", "inverter", "report",
                                                    "sweep",     "batch",   "help"};

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  computed (the advice may still hold errors; see --strict)\n"
    "  1  a value refused: not a number in its unit, or outside its range\n"
    "  2  a usage error: an unknown command, option or column, a malformed row\n"
    "  3  a floating-point fault\n"
    "  4  with --strict: the advice holds an error\n"
    "  5  the output could not be written (also when the reader closed the pipe early)\n"
    "  130  batch, sweep: stopped by SIGINT (128 + 2) at the end of a row; standard error names\n"
    "       the rows written\n"
    "  143  the same for SIGTERM (128 + 15)\n";

struct DesignCommand {
    corvalen::Topology topology = corvalen::Topology::StepDown;
    CLI::App* app = nullptr;
    // The texts given for the rows of QuantityOptions(), and their options.
    std::vector<std::string> texts;
    std::vector<CLI::Option*> options;
    // "R1,R2": the two texts of the use-r1 and use-r2 rows in one option.
    std::string pair;
    CLI::Option* pairOption = nullptr;
    bool json = false;
    bool lenient = false;
    bool strict = false;
    // Under `report`: the files of the HTML page and of the waveform plot.
    bool report = false;
    std::string html, svg;
    CLI::Option* htmlOption = nullptr;
    CLI::Option* svgOption = nullptr;
    // Under `sweep`: what it varies, and CSV output.
    bool sweep = false;
    std::string over;
    bool csv = false;
};

void AddDesignCommand(CLI::App& app, DesignCommand& command, corvalen::Topology topology,
                      const std::string& description) {
    command.topology = topology;
    command.app = app.add_subcommand(std::string(corvalen::TopologyName(topology)), description);
    const auto options = corvalen::QuantityOptions();
    command.texts.resize(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const corvalen::QuantityOption& option = options[i];
        std::string help = std::string(option.help) + ", " + UnitName(option.unit);
        const std::string range = corvalen::RangeText(option);
        if (!range.empty()) help += ": " + range;
        if (option.field) help += " [start-up: " + std::string(StartupText(*option.field)) + "]";
        command.options.push_back(
            command.app->add_option("--" + std::string(option.name), command.texts[i], help));
    }
    command.pairOption = command.app->add_option(
        "--use-r1r2", command.pair,
        "feedback pair used, \"R1,R2\" in kOhm, in place of the suggested standard pair");
    command.app->add_flag("--json", command.json,
                          "write one JSON object; an error writes {\"error\": {...}}");
    command.app->add_flag("--lenient", command.lenient,
                          "read each text exactly as the window reads its field: the number at "
                          "its start, in the field's unit, the rest ignored");
    command.app->add_flag("--strict", command.strict, "exit with 4 when the advice holds an error");
    command.app->footer(kExitCodes);
}

// Which rows were given: by their own options, or R1 and R2 by --use-r1r2, split at its comma.
std::optional<std::vector<bool>> GivenRows(DesignCommand& command) {
    const auto options = corvalen::QuantityOptions();
    std::vector<bool> given(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) given[i] = command.options[i]->count() > 0;
    if (command.pairOption->count() == 0) return given;
    const std::size_t comma = command.pair.find(',');
    if (comma == std::string::npos) return std::nullopt;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const bool first = options[i].name == "use-r1";
        if (!first && options[i].name != "use-r2") continue;
        command.texts[i] = first ? command.pair.substr(0, comma) : command.pair.substr(comma + 1);
        given[i] = true;
    }
    return given;
}

void AddReportOptions(DesignCommand& command) {
    command.report = true;
    command.htmlOption = command.app->add_option(
        "--html", command.html,
        "write the design report, one self-contained HTML page, to this file");
    command.svgOption = command.app->add_option(
        "--svg", command.svg, "write the plot of the ideal waveforms, SVG, to this file");
}

void AddSweepOptions(DesignCommand& command) {
    command.sweep = true;
    command.app
        ->add_option("--over", command.over,
                     "what to vary: vin=FIRST:LAST:STEP (V, 3 to 40) or iout=FIRST:LAST:STEP "
                     "(mA, 50 to 3000)")
        ->required();
    command.app->add_flag("--csv", command.csv, "write CSV instead of one JSON object per line");
}

// The converter the design's parts build, at every point of the sweep.
RunStatus WriteSweep(const DesignCommand& command, corvalen::Topology topology,
                     const corvalen::DesignRun& run, const Streams& streams) {
    std::string error;
    const std::optional<corvalen::SweepRange> range = corvalen::ReadSweepRange(command.over, error);
    const std::optional<std::size_t> points = range ? corvalen::SweepCount(*range) : std::nullopt;
    if (range && !points) {
        const corvalen::ParamRange limits = corvalen::SweepLimits(range->over);
        error = "--over \"" + command.over + "\": the values must rise by a positive step within " +
                corvalen::ValueText(*limits.lower) + " to " + corvalen::ValueText(*limits.upper) +
                ", in at most " + std::to_string(corvalen::kMostSweepPoints) + " points";
    }
    if (!points) {
        corvalen::ReportFailure({RunStatus::Usage, "--over", error}, streams.out, streams.err,
                                command.json);
        return RunStatus::Usage;
    }
    const corvalen::StopSignals stopSignals;
    return corvalen::WriteSweep(streams.out, streams.err, topology, run, *range, *points,
                                command.csv, command.json);
}

// The report's pages: to their files, both or neither, or the HTML page on standard output when
// none is named.
RunStatus WriteReport(const DesignCommand& command, corvalen::Topology topology,
                      const corvalen::DesignRun& run, const Streams& streams) {
    const bool html = command.htmlOption->count() > 0;
    const bool svg = command.svgOption->count() > 0;
    if (!html && !svg) {
        streams.out << corvalen::HtmlPage(topology, run);
        return RunStatus::Computed;
    }
    const std::string htmlPage = html ? corvalen::HtmlPage(topology, run) : std::string();
    const std::string svgPage = svg ? corvalen::WaveformPage(topology, run) : std::string();
    std::vector<corvalen::FileContent> files;
    std::vector<std::string> options;  // the option that names each file
    if (html) {
        files.push_back({command.html, htmlPage});
        options.emplace_back("--html");
    }
    if (svg) {
        files.push_back({command.svg, svgPage});
        options.emplace_back("--svg");
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].path.empty()) continue;
        corvalen::ReportFailure({RunStatus::Usage, options[i], options[i] + " \"\" names no file"},
                                streams.out, streams.err, command.json);
        return RunStatus::Usage;
    }
    const std::optional<corvalen::FileWriteFailure> failure = corvalen::ReplaceFiles(files);
    if (!failure) return RunStatus::Computed;
    corvalen::ReportFailure({RunStatus::OutputFailure, options[failure->index], failure->message},
                            streams.out, streams.err, command.json);
    return RunStatus::OutputFailure;
}

RunStatus RunDesignCommand(DesignCommand& command, const Streams& streams) {
    constexpr std::string_view kOptionPrefix = "--";
    corvalen::DesignRequest request = corvalen::StartupRequest(command.topology);
    // The JSON object and the report show the waveforms; the text and the sweep do not.
    request.withWaveforms = command.report || (command.json && !command.sweep);
    const auto options = corvalen::QuantityOptions();
    const std::optional<std::vector<bool>> given = GivenRows(command);
    if (!given) {
        corvalen::ReportFailure({RunStatus::Usage, "--use-r1r2",
                                 "--use-r1r2 takes two values, R1 and R2 in kOhm, as \"R1,R2\""},
                                streams.out, streams.err, command.json);
        return RunStatus::Usage;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!(*given)[i]) continue;
        const std::string label = std::string(kOptionPrefix) + std::string(options[i].name);
        corvalen::OptionReading reading =
            corvalen::ReadOption(options[i], label, command.texts[i], command.lenient);
        if (reading.outcome != corvalen::Outcome::Computed) {
            corvalen::ReportFailure({StatusOf(reading.outcome), label, reading.message},
                                    streams.out, streams.err, command.json);
            return StatusOf(reading.outcome);
        }
        corvalen::Store(options[i], request, std::move(reading.text));
    }

    const corvalen::DesignRun run = corvalen::RunDesign(request);
    switch (run.outcome) {
        case corvalen::Outcome::Computed:
            if (command.report) return WriteReport(command, request.topology, run, streams);
            if (command.sweep) return WriteSweep(command, request.topology, run, streams);
            if (command.json) {
                // One object for a reader to look at: indented by nlohmann/json.
                const std::string compact = corvalen::JsonReport(request.topology, run);
                streams.out << nlohmann::ordered_json::parse(compact).dump(2) << "\n";
            } else {
                streams.out << corvalen::TextReport(run);
            }
            return command.strict && corvalen::HasAdviceError(run) ? RunStatus::AdviceError
                                                                   : RunStatus::Computed;
        case corvalen::Outcome::Refused:
            corvalen::ReportFailure(
                {StatusOf(run.outcome), corvalen::RefusedOption(run, kOptionPrefix),
                 corvalen::RefusalMessage(request, run, kOptionPrefix, command.texts)},
                streams.out, streams.err, command.json);
            return StatusOf(run.outcome);
        case corvalen::Outcome::Fault:
            break;
    }
    corvalen::ReportFailure({StatusOf(run.outcome), {}, run.error}, streams.out, streams.err,
                            command.json);
    return StatusOf(run.outcome);
}

std::string BatchFooter() {
    return "Columns (any order, names without regard to case; a missing column or an empty cell "
           "takes the start-up text; other columns pass through to the output):\n"
           "  topology   step-down (buck), step-up (boost) or inverter (inverting); "
           "start-up step-down\n" +
           corvalen::ColumnsTable() +
           "\nLines may end in LF, CR LF or CR alone; a quote never closed is refused with its "
           "line.\n"
           "With --csv every row has the input's columns (a short row's missing cells empty) and "
           "the output's;\n"
           "an input column named like one of the output's, such as topology, is echoed as "
           "input_NAME. An\n"
           "echoed cell that a spreadsheet would take for a formula (one that starts with =, +, "
           "-, @, a tab\n"
           "or a CR and is not a number) is written after a single quote, in quotes: \"'=1+1\", "
           "as OWASP's\n"
           "advice on CSV injection has it. Bytes that are not UTF-8 are written as U+FFFD, in "
           "CSV as in JSON.\n\n" +
           kExitCodes + "A batch exits with the highest code of its rows.\n";
}

// The message for a word that names no command, with the command it most likely meant.
std::optional<std::string> UnknownCommand(std::string_view typed) {
    if (std::find(kCommands.begin(), kCommands.end(), typed) != kCommands.end()) {
        return std::nullopt;
    }
    std::string message = "unknown command \"" + std::string(typed) + "\"";
    if (const auto meant = corvalen::Suggestion(typed, kCommands)) {
        message += "; did you mean " + std::string(*meant) + "?";
    }
    return message;
}

RunStatus ReportUsage(const std::string& message, const Streams& streams, bool json) {
    corvalen::ReportFailure({RunStatus::Usage, {}, message}, streams.out, streams.err, json);
    return RunStatus::Usage;
}

RunStatus ShowHelp(const CLI::App& app, const std::vector<std::string>& topics,
                   const Streams& streams, bool json) {
    if (topics.size() > 1) return ReportUsage("help takes at most one command", streams, json);
    // Through the formatter: App::help would give the help of the parsed command, "help".
    const CLI::App* subject = &app;
    std::string usage = app.get_name();
    if (!topics.empty()) {
        if (const auto unknown = UnknownCommand(topics.front()))
            return ReportUsage(*unknown, streams, json);
        subject = app.get_subcommand(topics.front());
        usage += " " + topics.front();
    }
    streams.out << subject->get_formatter()->make_help(subject, usage, CLI::AppFormatMode::Normal);
    return RunStatus::Computed;
}

// Whether the arguments ask for JSON: then every error is also an object on standard output,
// even one that CLI11 finds, or where another option took "--json" for its value.
bool AsksForJson(int argc, const char* const* argv) {
    return std::any_of(argv + 1, argv + argc, [](std::string_view argument) {
        return argument == "--json" || argument.starts_with("--json=");
    });
}

// What an option is to the command that reads it: one that takes a value, a flag, or unknown.
enum class OptionKind { Value, Flag, Unknown };

OptionKind KindOf(const CLI::App& command, const std::string& name) {
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr) return OptionKind::Unknown;
    return option->get_expected_max() == 0 ? OptionKind::Flag : OptionKind::Value;
}

// The command a word names among those of `command`, if any.
const CLI::App* CommandNamed(const CLI::App& command, std::string_view word) {
    const auto named = command.get_subcommands(
        [word](const CLI::App* inner) { return inner->get_name() == word; });
    return named.empty() ? nullptr : named.front();
}

// The arguments as CLI11 reads them, last first, or why they cannot be read. "--NAME=" gives
// the option an empty text, where CLI11 would take the next argument for it; "--FLAG=..." is
// refused, a flag having no value to give.
std::optional<std::string> ParserArguments(const CLI::App& app, int argc, const char* const* argv,
                                           std::vector<std::string>& arguments) {
    const CLI::App* command = &app;  // the command whose options the arguments are
    bool valueNext = false;          // the argument before took a value and gets this one
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (valueNext || !argument.starts_with("--")) {
            if (!valueNext) {
                if (const CLI::App* inner = CommandNamed(*command, argument)) command = inner;
            }
            valueNext = false;
            arguments.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            arguments.insert(arguments.end(), argv + i, argv + argc);
            break;
        }
        const std::size_t sign = argument.find('=');
        const std::string name(argument.substr(0, sign));
        const OptionKind kind = KindOf(*command, name);
        if (sign == std::string_view::npos) {
            valueNext = kind == OptionKind::Value;
        } else if (kind == OptionKind::Flag) {
            return name + " takes no value";
        } else if (kind == OptionKind::Value && sign + 1 == argument.size()) {
            arguments.push_back(name);
            arguments.emplace_back();
            continue;
        }
        arguments.emplace_back(argument);
    }
    std::reverse(arguments.begin(), arguments.end());
    return std::nullopt;
}

}  // namespace

namespace corvalen {

RunStatus RunCommandLine(int argc, const char* const* argv, const Streams& streams) {
    const bool json = AsksForJson(argc, argv);
    // CLI11 would call a mistyped command an unexpected argument.
    if (argc > 1 && argv[1][0] != '-') {
        if (const auto unknown = UnknownCommand(argv[1])) {
            return ReportUsage(*unknown, streams, json);
        }
    }
    CLI::App app{
        "Sizes the parts and timing of an MC34063 DC-DC converter, checks the design and picks "
        "standard part values. A value is a number, optionally with an SI prefix (p n u \xC2\xB5 "
        "m k M) and its unit or as a resistor code: --iout 500, --iout 0.5A, --ct 470p, "
        "--r1 4k7.",
        "corvalen-cli"};
    app.set_version_flag("--version", "corvalen-cli " CORVALEN_VERSION);
    app.footer(kExitCodes);
    std::array<DesignCommand, 3> designs;
    AddDesignCommand(app, designs[0], corvalen::Topology::StepDown, "design a step-down converter");
    AddDesignCommand(app, designs[1], corvalen::Topology::StepUp, "design a step-up converter");
    AddDesignCommand(app, designs[2], corvalen::Topology::Inverter, "design an inverter");
    CLI::App* report = app.add_subcommand(
        "report", "write a design's report: an HTML page (--html) and a waveform plot (--svg)");
    std::array<DesignCommand, 3> reports;
    AddDesignCommand(*report, reports[0], corvalen::Topology::StepDown, "report on a step-down");
    AddDesignCommand(*report, reports[1], corvalen::Topology::StepUp, "report on a step-up");
    AddDesignCommand(*report, reports[2], corvalen::Topology::Inverter, "report on an inverter");
    for (DesignCommand& command : reports) AddReportOptions(command);
    CLI::App* sweep = app.add_subcommand(
        "sweep",
        "one converter, built from a design's standard (or given) parts, over a range of input "
        "voltages or output currents: one row per point");
    std::array<DesignCommand, 3> sweeps;
    AddDesignCommand(*sweep, sweeps[0], corvalen::Topology::StepDown, "sweep a step-down");
    AddDesignCommand(*sweep, sweeps[1], corvalen::Topology::StepUp, "sweep a step-up");
    AddDesignCommand(*sweep, sweeps[2], corvalen::Topology::Inverter, "sweep an inverter");
    for (DesignCommand& command : sweeps) AddSweepOptions(command);

    corvalen::BatchOptions batchOptions;
    bool csv = false;
    std::string delimiter;
    CLI::App* batch = app.add_subcommand(
        "batch",
        "design every row of CSV on standard input, one result per row on standard output");
    batch->add_flag("--csv", csv, "write CSV instead of one JSON object per line");
    batch->add_flag("--lenient", batchOptions.lenient,
                    "read each cell as the window reads a field");
    batch->add_flag("--strict", batchOptions.strict,
                    "a row whose advice holds an error exits with 4");
    bool waveforms = false;
    batch->add_flag("--waveforms", waveforms, "add each row's ideal waveforms to its JSON object");
    batch->add_flag("--strict-columns", batchOptions.strictColumns,
                    "refuse the batch when a column is not one of those below");
    batch
        ->add_option("--delimiter", delimiter,
                     "the input's delimiter: \",\", \";\" or \"tab\" (default: found in the "
                     "header row)")
        ->check(CLI::IsMember({",", ";", "tab"}));
    batch->footer(BatchFooter());

    // Listed among the commands, but read here: CLI11 would take its argument for that command.
    app.add_subcommand("help", "show the help of corvalen-cli, or of the command named after it");
    // One command a run: CLI11 would also take a second one, which the run would not carry out.
    for (CLI::App* level : {&app, report, sweep}) level->require_subcommand(0, 1);
    if (argc > 1 && argv[1] == std::string_view("help")) {
        return ShowHelp(app, std::vector<std::string>(argv + 2, argv + argc), streams, json);
    }

    std::vector<std::string> arguments;
    if (const auto refusal = ParserArguments(app, argc, argv, arguments)) {
        return ReportUsage(*refusal, streams, json);
    }
    try {
        app.parse(arguments);
    } catch (const CLI::CallForHelp& call) {
        return static_cast<RunStatus>(app.exit(call, streams.out, streams.err));
    } catch (const CLI::CallForAllHelp& call) {
        return static_cast<RunStatus>(app.exit(call, streams.out, streams.err));
    } catch (const CLI::CallForVersion& call) {
        return static_cast<RunStatus>(app.exit(call, streams.out, streams.err));
    } catch (const CLI::ParseError& error) {
        // In this program's words only: one line, without CLI11's pointer to --help.
        return ReportUsage(error.what(), streams, json);
    }

    if (batch->parsed()) {
        batchOptions.format = csv ? corvalen::BatchFormat::Csv : corvalen::BatchFormat::Json;
        if (!delimiter.empty()) batchOptions.delimiter = delimiter == "tab" ? '\t' : delimiter[0];
        if (waveforms) batchOptions.waveforms = corvalen::BatchWaveforms::Write;
        const corvalen::StopSignals stopSignals;
        return corvalen::RunBatch(streams.in, streams.out, streams.err, batchOptions);
    }
    for (DesignCommand& command : designs) {
        if (!command.app->parsed()) continue;
        command.json = command.json || json;
        return RunDesignCommand(command, streams);
    }
    for (auto* group : {&reports, &sweeps}) {
        for (DesignCommand& command : *group) {
            if (!command.app->parsed()) continue;
            command.json = command.json || json;
            return RunDesignCommand(command, streams);
        }
    }
    if (report->parsed() || sweep->parsed()) {
        const std::string command = (report->parsed() ? report : sweep)->get_name();
        return ReportUsage(command + " needs a circuit: step-down, step-up or inverter", streams,
                           json);
    }
    return ReportUsage(
        "a command is required: step-down, step-up, inverter, report, sweep, batch or help (see "
        "corvalen-cli --help)",
        streams, json);
}

}  // namespace corvalen

// corvalen-cli: the calculator's designs, standard parts and advice on the command line.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "batch.h"
#include "design_run.h"
#include "field_texts.h"
#include "fp_environment.h"
#include "number_text.h"
#include "pages.h"
#include "report.h"

namespace {

using corvalen::ParamField;

// The options of a design command, each the text of one window field.
struct FieldOption {
    ParamField field;
    const char* help;
};

constexpr std::array<FieldOption, 8> kFieldOptions{{
    {ParamField::Vin, "minimum input voltage, V (window: Vin (min.))"},
    {ParamField::Vout, "output voltage, V; negative for the inverter"},
    {ParamField::Vrip, "output ripple, mV"},
    {ParamField::VF, "forward voltage of the 1N5819 diode, V"},
    {ParamField::Vsat, "saturation voltage of the switch, V"},
    {ParamField::CT, "timing capacitor, pF"},
    {ParamField::Io, "output current, mA"},
    {ParamField::R1, "feedback resistor R1, kOhm"},
}};

// The parts a user has, each replacing a suggested standard part.
struct UsedPartOption {
    corvalen::UsedPart part;
    const char* name;
    const char* help;
};

constexpr std::array<UsedPartOption, 4> kUsedPartOptions{{
    {corvalen::UsedPart::CT, "--use-ct", "timing capacitor used, pF"},
    {corvalen::UsedPart::L, "--use-l", "inductor used, uH"},
    {corvalen::UsedPart::CO, "--use-co", "output capacitor used, uF"},
    {corvalen::UsedPart::Rsc, "--use-rsc", "current-sense resistor used, Ohm"},
}};

struct DesignCommand {
    corvalen::DesignRequest request;
    std::string vinMax;
    std::array<std::string, corvalen::kUsedParts.size()> used;
    std::string r1r2;
    bool json = false;
    CLI::App* app = nullptr;
    CLI::Option* vinMaxOption = nullptr;
    std::array<CLI::Option*, corvalen::kUsedParts.size()> usedOptions{};
    CLI::Option* r1r2Option = nullptr;
    std::string inductorResistance;
    CLI::Option* inductorResistanceOption = nullptr;
    // Under `report`: the files of the HTML page and of the waveform plot.
    bool report = false;
    std::string html, svg;
};

void AddDesignCommand(CLI::App& app, DesignCommand& command, corvalen::Topology topology,
                      const std::string& description) {
    command.request = corvalen::StartupRequest(topology);
    command.app = app.add_subcommand(std::string(corvalen::TopologyName(topology)), description);
    for (const FieldOption& option : kFieldOptions) {
        const std::string startup(corvalen::StartupText(option.field));
        command.app->add_option("--" + std::string(corvalen::FieldKey(option.field)),
                                command.request.texts[static_cast<std::size_t>(option.field)],
                                std::string(option.help) + " [window: " + startup + "]");
    }
    command.vinMaxOption = command.app->add_option(
        "--vin-max", command.vinMax,
        "highest input voltage, V (Vin to 40): the converter is checked over Vin to Vin(max)");
    for (const UsedPartOption& option : kUsedPartOptions) {
        const auto index = static_cast<std::size_t>(option.part);
        command.usedOptions[index] = command.app->add_option(
            option.name, command.used[index],
            std::string(option.help) + ", in place of the suggested standard part");
    }
    command.r1r2Option = command.app->add_option(
        "--use-r1r2", command.r1r2,
        "feedback pair used, \"R1,R2\" in kOhm, in place of the suggested standard pair");
    command.inductorResistanceOption = command.app->add_option(
        "--l-dcr", command.inductorResistance,
        "the inductor's resistance, Ohm, for its share of the estimated losses");
    command.app->add_flag("--json", command.json, "write one JSON object");
}

// The options' texts into the request: the pair splits at its comma.
bool TakeUsedParts(DesignCommand& command) {
    for (const corvalen::UsedPart part : corvalen::kUsedParts) {
        const auto index = static_cast<std::size_t>(part);
        const CLI::Option* option = command.usedOptions[index];
        if (option != nullptr && option->count() > 0)
            command.request.used[index] = command.used[index];
    }
    if (command.r1r2Option->count() == 0) return true;
    const std::size_t comma = command.r1r2.find(',');
    if (comma == std::string::npos) return false;
    command.request.used[static_cast<std::size_t>(corvalen::UsedPart::R1)] =
        command.r1r2.substr(0, comma);
    command.request.used[static_cast<std::size_t>(corvalen::UsedPart::R2)] =
        command.r1r2.substr(comma + 1);
    return true;
}

void AddReportOptions(DesignCommand& command) {
    command.report = true;
    command.app->add_option("--html", command.html,
                            "write the design report, one self-contained HTML page, to this file");
    command.app->add_option("--svg", command.svg,
                            "write the plot of the ideal waveforms, SVG, to this file");
}

// Writes a page to its file, or says why it cannot.
bool WritePage(const std::string& path, const std::string& page) {
    std::ofstream file(path, std::ios::binary);
    file << page;
    file.close();
    if (file) return true;
    std::cerr << "cannot write " << path << "\n";
    return false;
}

// The report's pages: to their files, or the HTML page on standard output when none is named.
int WriteReport(const DesignCommand& command, const corvalen::DesignRun& run) {
    const corvalen::Topology topology = command.request.topology;
    if (command.html.empty() && command.svg.empty()) {
        std::cout << corvalen::HtmlPage(topology, run);
        return 0;
    }
    const bool written =
        (command.html.empty() || WritePage(command.html, corvalen::HtmlPage(topology, run))) &&
        (command.svg.empty() || WritePage(command.svg, corvalen::WaveformPage(topology, run)));
    return written ? 0 : static_cast<int>(corvalen::RunStatus::Usage);
}

int RunDesignCommand(DesignCommand& command) {
    if (command.vinMaxOption->count() > 0) command.request.vinMax = command.vinMax;
    if (command.inductorResistanceOption->count() > 0) {
        command.request.inductorResistance = command.inductorResistance;
    }
    if (!TakeUsedParts(command)) {
        std::cerr << "--use-r1r2 takes two values, R1 and R2 in kOhm, as \"R1,R2\"\n";
        return static_cast<int>(corvalen::RunStatus::Usage);
    }
    const corvalen::DesignRun run = corvalen::RunDesign(command.request);
    switch (run.status) {
        case corvalen::RunStatus::Computed:
            if (command.report) return WriteReport(command, run);
            if (command.json) {
                // One object for a reader to look at: indented by nlohmann/json.
                const std::string compact = corvalen::JsonReport(command.request.topology, run);
                std::cout << nlohmann::ordered_json::parse(compact).dump(2) << "\n";
            } else {
                std::cout << corvalen::TextReport(run);
            }
            break;
        case corvalen::RunStatus::OutOfRange:
            std::cerr << run.field << ": " << run.error;
            if (run.range && run.range->lower && run.range->upper) {
                std::cerr << " (allowed: " << corvalen::ShortestText(*run.range->lower) << " to "
                          << corvalen::ShortestText(*run.range->upper) << ")";
            }
            std::cerr << "\n";
            break;
        default:
            std::cerr << run.error << "\n";
            break;
    }
    return static_cast<int>(run.status);
}

}  // namespace

int main(int argc, char** argv) {
    corvalen::RestoreFloatingPointEnvironment();

    CLI::App app{
        "Sizes the parts and timing of an MC34063 DC-DC converter, checks the design "
        "and picks standard part values. Each option takes a text read exactly as the "
        "calculator window reads its field."};
    app.require_subcommand(1);
    std::array<DesignCommand, 3> designs;
    AddDesignCommand(app, designs[0], corvalen::Topology::StepDown, "design a step-down converter");
    AddDesignCommand(app, designs[1], corvalen::Topology::StepUp, "design a step-up converter");
    AddDesignCommand(app, designs[2], corvalen::Topology::Inverter, "design an inverter");
    CLI::App* report = app.add_subcommand(
        "report", "write a design's report: an HTML page (--html) and a waveform plot (--svg)");
    report->require_subcommand(1);
    std::array<DesignCommand, 3> reports;
    AddDesignCommand(*report, reports[0], corvalen::Topology::StepDown, "report on a step-down");
    AddDesignCommand(*report, reports[1], corvalen::Topology::StepUp, "report on a step-up");
    AddDesignCommand(*report, reports[2], corvalen::Topology::Inverter, "report on an inverter");
    for (DesignCommand& command : reports) AddReportOptions(command);
    bool csv = false;
    CLI::App* batch = app.add_subcommand(
        "batch",
        "design every row of CSV on standard input, one result per row on standard output");
    batch->add_flag("--csv", csv, "write CSV instead of one JSON object per line");
    bool waveforms = false;
    batch->add_flag("--waveforms", waveforms, "add each row's ideal waveforms to its JSON object");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return static_cast<int>(corvalen::RunStatus::Usage);
    }

    if (batch->parsed()) {
        const auto status = corvalen::RunBatch(
            std::cin, std::cout, std::cerr,
            csv ? corvalen::BatchFormat::Csv : corvalen::BatchFormat::Json,
            waveforms ? corvalen::BatchWaveforms::Write : corvalen::BatchWaveforms::Leave);
        return static_cast<int>(status);
    }
    for (auto* commands : {&designs, &reports}) {
        for (DesignCommand& command : *commands) {
            if (command.app->parsed()) return RunDesignCommand(command);
        }
    }
    return static_cast<int>(corvalen::RunStatus::Usage);
}

// SPDX-License-Identifier: MIT
// Parts of any positive finite size, from the least subnormal to the largest double, through the
// whole design run and every writer: each design is computed, refused or a fault with the
// fault's message, and nothing throws; no writer shows an infinity, nor a not-a-number where a
// point regulates; a batch goes on after a row that faults.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/run_status.h"
#include "cli/sweep_output.h"
#include "cli/text_report.h"
#include "core/numeric/bit_cast.h"
#include "core/numeric/faults.h"
#include "core/text/chars_text.h"
#include "core/text/parse_number.h"
#include "service/design_run.h"
#include "service/pages.h"
#include "service/report_json.h"
#include "tests/support/plot_check.h"
#include "tests/support/xml_check.h"

namespace corvalen {
namespace {

// The doubles at the ends of the range and on the way, each given to every part: the least
// subnormal, the largest subnormal, the least normal, 1e-308, 1e-20 and 1e20 (whose curves are
// beyond any plot's usual ticks), one, 1e308 and the largest double.
const std::array<double, 9> kExtremes{std::numeric_limits<double>::denorm_min(),
                                      BitCast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}),
                                      DBL_MIN,
                                      1e-308,
                                      1e-20,
                                      1.0,
                                      1e20,
                                      1e308,
                                      DBL_MAX};

// A part's text in the request, and the batch column it goes in.
struct Part {
    std::optional<std::string> DesignRequest::*text;
    std::string_view column;
};
constexpr std::array<Part, 8> kParts{{
    {&DesignRequest::useCt, "use_ct"},
    {&DesignRequest::useL, "use_l"},
    {&DesignRequest::useCo, "use_co"},
    {&DesignRequest::useRsc, "use_rsc"},
    {&DesignRequest::useR1, "use_r1"},
    {&DesignRequest::useR2, "use_r2"},
    {&DesignRequest::inductorResistance, "l_dcr"},
    {&DesignRequest::vinMax, "vin_max"},
}};

// Positive finite doubles: each bit pattern from the least subnormal to the largest double alike,
// so that every binary exponent is as likely.
class PartMaker {
  public:
    explicit PartMaker(std::uint64_t seed) : random_(seed) {}

    double Next() {
        constexpr std::uint64_t kLargestFinite = 0x7FEFFFFFFFFFFFFF;
        return BitCast<double>(1 + random_() % kLargestFinite);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
    double Between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

  private:
    std::mt19937_64 random_;
};

// The design each circuit starts from: its start-up texts where they compute, or a usual one.
DesignRequest BaseRequest(Topology topology) {
    DesignRequest request = StartupRequest(topology);
    if (topology == Topology::StepUp) request.texts[1] = "12";
    if (topology == Topology::Inverter) request.texts[1] = "-12";
    return request;
}

bool IsFaultMessage(const std::string& message) {
    for (const std::string& fault :
         {EOverflow().Message(), EInvalidOp().Message(), EZeroDivide().Message()}) {
        if (message == ErrorBoxText(fault)) return true;
    }
    return false;
}

// Whether a writer's text shows an infinity, or a not-a-number although every point it writes
// regulates (one that does not has none of its figures).
bool ShowsNonFinite(const std::string& text, bool regulates) {
    return text.find("INF") != std::string::npos ||
           (regulates && text.find("NAN") != std::string::npos);
}

// Every writer of a computed run: none throws, none shows an infinity or a not-a-number where its
// points regulate, and the drawings are well-formed and in their frames; a sweep is computed or a
// fault with its message.
void WriteEverything(const DesignRequest& request, const DesignRun& run, const std::string& what) {
    const Topology topology = request.topology;
    const bool regulates = run.asBuilt.atVinMin.regulates && run.asBuilt.atVinMax.regulates;
    EXPECT_FALSE(ShowsNonFinite(JsonReport(topology, run), regulates)) << what;
    // These show a point that does not regulate in words.
    const std::string svg = WaveformPage(topology, run);
    for (const std::string& page : {TextReport(run), HtmlPage(topology, run), svg}) {
        EXPECT_FALSE(ShowsNonFinite(page, true)) << what;
    }
    if (!svg.empty()) {
        EXPECT_EQ(test::XmlProblem(svg), "") << what;
        EXPECT_EQ(test::PlotProblem(svg), "") << what;
    }

    for (const char* over : {"vin=3:40:4.5", "iout=50:3000:400"}) {
        std::string error;
        const std::optional<SweepRange> range = ReadSweepRange(over, error);
        ASSERT_TRUE(range) << error;
        const std::size_t points = SweepCount(*range).value();
        std::ostringstream lines, errors;
        const RunStatus status = WriteSweep(lines, errors, topology, run, *range, points, false);
        if (status != RunStatus::Computed) {
            // The points before the one that faults are written, then the fault in one line.
            EXPECT_EQ(status, RunStatus::Fault) << what;
            const std::string line = errors.str();
            constexpr std::string_view kPrefix = "corvalen-cli: ";
            ASSERT_TRUE(line.starts_with(kPrefix) && line.ends_with("\n")) << line << what;
            EXPECT_TRUE(
                IsFaultMessage(line.substr(kPrefix.size(), line.size() - kPrefix.size() - 1)))
                << line << what;
            continue;
        }
        std::istringstream read(lines.str());
        std::size_t count = 0;
        for (std::string line; std::getline(read, line); ++count) {
            const bool point = line.find("\"regulates\":true") != std::string::npos;
            EXPECT_FALSE(ShowsNonFinite(line, point)) << over << what;
        }
        EXPECT_EQ(count, points) << what;
    }
}

// The fields a refusal may name: only CT and Vin(max) have a range beyond being positive and
// finite.
bool MayBeRefused(const std::string& field) { return field == "use_ct" || field == "VinMax"; }

// One request's outcome checked and, where computed, everything written.
RunStatus CheckRequest(const DesignRequest& request, const std::string& what) {
    DesignRun run;
    EXPECT_NO_THROW(run = RunDesign(request)) << what;
    switch (StatusOf(run.outcome)) {
        case RunStatus::Computed:
            EXPECT_NO_THROW(WriteEverything(request, run, what)) << what;
            break;
        case RunStatus::Fault:
            EXPECT_TRUE(IsFaultMessage(run.error)) << run.error << what;
            break;
        case RunStatus::OutOfRange:
            EXPECT_TRUE(MayBeRefused(run.field)) << run.field << what;
            break;
        default:
            ADD_FAILURE() << "status " << static_cast<int>(StatusOf(run.outcome)) << what;
    }
    return StatusOf(run.outcome);
}

std::string Described(const DesignRequest& request) {
    std::string text = " in " + std::string(TopologyName(request.topology)) + ":";
    for (const Part& part : kParts) {
        if (const auto& value = request.*part.text) {
            text += " " + std::string(part.column) + "=" + *value;
        }
    }
    return text;
}

// Gives the part its value; R1 brings a drawn R2, the divider being one choice.
void Give(DesignRequest& request, const Part& part, double value, PartMaker& maker) {
    request.*part.text = ShortestText(value);
    if (part.text == &DesignRequest::useR1) request.useR2 = ShortestText(maker.Next());
}

// A drawn value for the part: any, or for Vin(max) and CT one in their ranges, so that the other
// parts get built.
double InRange(const DesignRequest& request, const Part& part, PartMaker& maker) {
    if (part.text == &DesignRequest::vinMax) {
        return maker.Between(ParseNumber(request.texts[0]), 40);
    }
    if (part.text == &DesignRequest::useCt) {
        const ParamRange range = RangeOf(request.topology, ParamField::CT, 0);
        return maker.Between(*range.lower, *range.upper);
    }
    return maker.Next();
}

// Each part alone, at every extreme and at drawn values, in each circuit.
TEST(ExtremePartsProperty, EachPartAloneComputesRefusesOrFaults) {
    PartMaker maker(20260324);
    constexpr int kDrawsPerPart = 30;
    std::map<RunStatus, int> outcomes;
    for (const Part& part : kParts) {
        if (part.text == &DesignRequest::useR2) continue;  // given with R1
        for (const Topology topology : kTopologies) {
            std::vector<double> values(kExtremes.begin(), kExtremes.end());
            for (int i = 0; i < kDrawsPerPart; ++i) values.push_back(maker.Next());
            for (const double value : values) {
                DesignRequest request = BaseRequest(topology);
                Give(request, part, value, maker);
                ++outcomes[CheckRequest(request, Described(request))];
            }
        }
    }
    // The draws reach every outcome: most compute, huge and tiny parts fault, and a CT or a
    // Vin(max) out of its range is refused.
    EXPECT_GT(outcomes[RunStatus::Computed], 100);
    EXPECT_GT(outcomes[RunStatus::OutOfRange], 30);
    EXPECT_GT(outcomes[RunStatus::Fault], 30);
}

TEST(ExtremePartsProperty, AllPartsTogetherComputeRefuseOrFault) {
    PartMaker maker(7);
    std::map<RunStatus, int> outcomes;
    for (int i = 0; i < 200; ++i) {
        DesignRequest request = BaseRequest(kTopologies[maker.Below(kTopologies.size())]);
        for (const Part& part : kParts) {
            if (part.text != &DesignRequest::useR2) {
                Give(request, part, InRange(request, part, maker), maker);
            }
        }
        ++outcomes[CheckRequest(request, Described(request))];
    }
    EXPECT_GT(outcomes[RunStatus::Computed], 0);
    EXPECT_GT(outcomes[RunStatus::Fault], 0);
}

// The batch writes every row, each with its own design's outcome, and ends with the worst. Only
// JSON rows draw the waveforms: a CSV row whose waveforms would fault is computed.
TEST(ExtremePartsProperty, TheBatchGoesOnAfterARowThatFaults) {
    PartMaker maker(11);
    std::string input = "topology,vin,vout";
    for (const Part& part : kParts) input += "," + std::string(part.column);
    input += "\n";
    std::vector<DesignRequest> requests;
    for (int i = 0; i < 120; ++i) {
        DesignRequest& request =
            requests.emplace_back(BaseRequest(kTopologies[maker.Below(kTopologies.size())]));
        // A part now and then, so that most rows hold one or two.
        for (const Part& part : kParts) {
            if (part.text != &DesignRequest::useR2 && maker.Below(3) == 0) {
                Give(request, part, InRange(request, part, maker), maker);
            }
        }
        input += std::string(TopologyName(request.topology)) + "," + request.texts[0] + "," +
                 request.texts[1];
        for (const Part& part : kParts) input += "," + (request.*part.text).value_or("");
        input += "\n";
    }

    for (const BatchFormat format : {BatchFormat::Json, BatchFormat::Csv}) {
        std::vector<DesignRun> runs;
        RunStatus worst = RunStatus::Computed;
        for (DesignRequest request : requests) {
            request.withWaveforms = format == BatchFormat::Json;
            runs.push_back(RunDesign(request));
            worst = std::max(worst, StatusOf(runs.back().outcome));
        }
        ASSERT_EQ(worst, RunStatus::Fault) << "no row faulted: the draws miss what they test";
        BatchOptions options;
        options.format = format;
        options.waveforms = BatchWaveforms::Write;
        std::istringstream in(input);
        std::ostringstream out, err;
        EXPECT_EQ(RunBatch(in, out, err, options), worst);
        EXPECT_EQ(err.str(), "");
        std::istringstream lines(out.str());
        std::string line;
        if (format == BatchFormat::Csv) std::getline(lines, line);  // the header
        std::size_t row = 0;
        for (; std::getline(lines, line); ++row) {
            ASSERT_LT(row, runs.size());
            const DesignRun& run = runs[row];
            const std::string what = "row " + std::to_string(row + 1) + ": " + line;
            if (format == BatchFormat::Csv) {
                // The error and field cells, and the message, end the line.
                EXPECT_TRUE(StatusOf(run.outcome) == RunStatus::Computed
                                ? line.ends_with(",,,")
                                : line.find("," + run.error + ",") != std::string::npos)
                    << what;
                continue;
            }
            const auto json = nlohmann::json::parse(line);
            EXPECT_EQ(json["row"], row + 1);
            if (StatusOf(run.outcome) == RunStatus::Computed) {
                EXPECT_FALSE(json.contains("error")) << what;
                EXPECT_EQ(json["waveforms"].size(), 2U) << what;
            } else {
                EXPECT_EQ(json["error"], run.error) << what;
            }
        }
        EXPECT_EQ(row, runs.size());
    }
}

}  // namespace
}  // namespace corvalen

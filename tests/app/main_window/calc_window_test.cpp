// SPDX-License-Identifier: MIT
// Tests of calc window.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window/calc_window.h"
#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/numeric/faults.h"
#include "core/text/fixed_text_nearest19.h"
#include "tests/support/bits.h"

namespace corvalen {
namespace {

const char* Name(ParamField field) {
    static const char* const kNames[] = {"Vin", "Vout", "Vrip", "VF", "Vsat", "CT", "Io", "R1"};
    return kNames[static_cast<int>(field)];
}

const char* Name(ResultField field) {
    static const char* const kNames[] = {"Freq", "Ton", "Toff", "L", "CO", "Rsc", "R2"};
    return kNames[static_cast<int>(field)];
}

// A window that holds the edits' texts and records every call in order.
class FakeWindow final : public CalcWindow {
  public:
    void Type(ParamField field, std::string text) { texts_[field] = std::move(text); }

    std::string EditText(ParamField field) const override {
        calls.push_back(std::string("read ") + Name(field));
        return texts_.at(field);
    }
    void SetResultText(ResultField field, const std::string& text) override {
        calls.push_back(std::string("show ") + Name(field) + " " + text);
    }
    void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
    void FocusEdit(ParamField field) override {
        calls.push_back(std::string("focus ") + Name(field));
    }
    std::optional<Topology> ActivePage() const override { return std::nullopt; }

    mutable std::vector<std::string> calls;

  private:
    std::map<ParamField, std::string> texts_{{ParamField::Vin, "10"},   {ParamField::Vout, "5"},
                                             {ParamField::Vrip, "100"}, {ParamField::VF, "0.7"},
                                             {ParamField::Vsat, "0.2"}, {ParamField::CT, "500"},
                                             {ParamField::Io, "500"},   {ParamField::R1, "10"}};
};

using Calls = std::vector<std::string>;

Calls ReadAll() {
    return {"read Vin",  "read Vout", "read Vrip", "read VF",
            "read Vsat", "read CT",   "read Io",   "read R1"};
}

Calls Then(Calls first, const Calls& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

Calls ReadUpTo(ParamField last) {
    Calls reads = ReadAll();
    reads.resize(static_cast<std::size_t>(last) + 1);
    return reads;
}

Calls RejectedAt(ParamField field) {
    return Then(ReadUpTo(field),
                {"message Invalid Paramater !", std::string("focus ") + Name(field)});
}

TEST(Calculate, DefaultStepDownReadsInOrderThenShowsInDisplayOrder) {
    FakeWindow window;
    Calculate(window, Topology::StepDown);
    EXPECT_EQ(window.calls, Then(ReadAll(), {"show Freq 43.43", "show Ton 12.50", "show Toff 10.53",
                                             "show L 60.00", "show CO 287.83", "show Rsc 0.30",
                                             "show R2 30.00"}));
}

struct RejectCase {
    const char* name;
    Topology topology;
    std::map<ParamField, std::string> texts;
    ParamField reported;
    bool afterReadingAll = false;
};

class CalculateRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(CalculateRejects, TheFirstFailingFieldInReadingOrderShowsNothing) {
    FakeWindow window;
    for (const auto& [field, text] : GetParam().texts) window.Type(field, text);
    EXPECT_FALSE(Calculate(window, GetParam().topology));
    const ParamField reported = GetParam().reported;
    const Calls expected = GetParam().afterReadingAll
                               ? Then(ReadAll(), {"message Invalid Paramater !",
                                                  std::string("focus ") + Name(reported)})
                               : RejectedAt(reported);
    EXPECT_EQ(window.calls, expected);
}

using P = ParamField;
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateRejects,
    testing::Values(
        RejectCase{"StepUpDefaultVoutBelowVin", Topology::StepUp, {}, P::Vout},
        RejectCase{"InverterDefaultVoutPositive", Topology::Inverter, {}, P::Vout},
        RejectCase{"VripReadBeforeVF", Topology::StepDown, {{P::VF, "2"}, {P::Vrip, "5"}}, P::Vrip},
        RejectCase{"CTReadBeforeIo", Topology::StepDown, {{P::CT, "50"}, {P::Io, "5000"}}, P::CT},
        RejectCase{"VinBelow", Topology::StepDown, {{P::Vin, "2.99"}}, P::Vin},
        RejectCase{"VinAbove", Topology::StepDown, {{P::Vin, "35.01"}}, P::Vin},
        RejectCase{"CTAbove", Topology::StepDown, {{P::CT, "1e5"}}, P::CT},
        RejectCase{"VsatNegative", Topology::StepDown, {{P::Vsat, "-1e-300"}}, P::Vsat},
        RejectCase{"PlusInfinity", Topology::StepDown, {{P::Io, "+INF"}}, P::Io},
        RejectCase{"MinusInfinity", Topology::StepDown, {{P::R1, "-INF"}}, P::R1},
        RejectCase{"HugeExponent", Topology::StepDown, {{P::Vrip, "1e999"}}, P::Vrip},
        RejectCase{"EmptyVin", Topology::StepDown, {{P::Vin, ""}}, P::Vin},
        RejectCase{"LettersInR1", Topology::Inverter, {{P::Vout, "-5"}, {P::R1, "abc"}}, P::R1},
        RejectCase{"DecimalCommaInVout", Topology::StepDown, {{P::Vout, "0,7"}}, P::Vout},
        RejectCase{
            "StepUpVoutAbove", Topology::StepUp, {{P::Vout, "35.5"}, {P::Vin, "5"}}, P::Vout},
        RejectCase{"InverterVoutTooLow", Topology::Inverter, {{P::Vout, "-36"}}, P::Vout},
        // No off-time: a step-down output at or above Vin - Vsat is no design.
        RejectCase{"StepDownVoutEqualsVin", Topology::StepDown, {{P::Vout, "10"}}, P::Vout, true},
        RejectCase{"StepDownVoutEqualsVinLessVsat",
                   Topology::StepDown,
                   {{P::Vout, "9.75"}, {P::Vsat, "0.25"}},
                   P::Vout,
                   true},
        RejectCase{"StepDownLowestCorner",
                   Topology::StepDown,
                   {{P::Vin, "3"},
                    {P::Vout, "3"},
                    {P::Vrip, "10"},
                    {P::VF, "0"},
                    {P::Vsat, "1"},
                    {P::CT, "100"},
                    {P::Io, "3000"},
                    {P::R1, "0.1"}},
                   P::Vout,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The values that the field texts must read as: the defaults unless a case types another text.
constexpr DesignParams kDefaultValues{10, 5, 100, 0.7, 0.2, 500, 500, 10};

struct AcceptCase {
    const char* name;
    Topology topology;
    std::map<ParamField, std::string> texts;
    DesignParams readAs;
};

Calls ShowCalls(const DesignResults& r) {
    return {
        "show Freq " + FixedTextNearest19(r.Freq, 2), "show Ton " + FixedTextNearest19(r.Ton, 2),
        "show Toff " + FixedTextNearest19(r.Toff, 2), "show L " + FixedTextNearest19(r.L, 2),
        "show CO " + FixedTextNearest19(r.CO, 2),     "show Rsc " + FixedTextNearest19(r.Rsc, 2),
        "show R2 " + FixedTextNearest19(r.R2, 2)};
}

using test::Bits;

class CalculateAccepts : public testing::TestWithParam<AcceptCase> {};

TEST_P(CalculateAccepts, InclusiveBoundsAndTextsThatReadAsZeroWhereZeroIsAllowed) {
    FakeWindow window;
    for (const auto& [field, text] : GetParam().texts) window.Type(field, text);
    const std::optional<CalculatedDesign> design = Calculate(window, GetParam().topology);
    const DesignResults expected = DesignFor(GetParam().topology, GetParam().readAs);
    EXPECT_EQ(window.calls, Then(ReadAll(), ShowCalls(expected)));
    // What it returns is what it read and stored, bit for bit (negative zeros included).
    ASSERT_TRUE(design);
    EXPECT_EQ(Bits(design->params), Bits(GetParam().readAs));
    EXPECT_EQ(Bits(design->results), Bits(expected));
}

DesignParams With(std::initializer_list<std::pair<double DesignParams::*, double>> changes) {
    DesignParams params = kDefaultValues;
    for (const auto& [member, value] : changes) params.*member = value;
    return params;
}

using D = DesignParams;
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateAccepts,
    testing::Values(
        AcceptCase{"Defaults", Topology::StepDown, {}, kDefaultValues},
        AcceptCase{"VinLowerBound",
                   Topology::StepUp,
                   {{P::Vin, "3"}, {P::Vout, "3"}},
                   With({{&D::Vin, 3}, {&D::Vout, 3}})},
        AcceptCase{"VinUpperBound", Topology::StepDown, {{P::Vin, "35"}}, With({{&D::Vin, 35}})},
        AcceptCase{"R1LowerBound", Topology::StepDown, {{P::R1, "0.1"}}, With({{&D::R1, 0.1}})},
        AcceptCase{
            "CTInExponentForm", Topology::StepDown, {{P::CT, "1e4"}}, With({{&D::CT, 10000}})},
        AcceptCase{"TrailingTextIgnored",
                   Topology::StepDown,
                   {{P::Vin, "10 V"}, {P::Vout, "5V"}, {P::R1, "12.5.3"}, {P::Io, "600e"}},
                   With({{&D::R1, 12.5}, {&D::Io, 600}})},
        AcceptCase{"LeadingSpaces", Topology::StepDown, {{P::Vin, " 12"}}, With({{&D::Vin, 12}})},
        AcceptCase{"StepUpVoutEqualsVin",
                   Topology::StepUp,
                   {{P::Vin, "5"}, {P::Vout, "5"}},
                   With({{&D::Vin, 5}, {&D::Vout, 5}})},
        AcceptCase{"InverterNegativeVout",
                   Topology::Inverter,
                   {{P::Vin, "5"}, {P::Vout, "-12"}},
                   With({{&D::Vin, 5}, {&D::Vout, -12}})},
        AcceptCase{"EmptyVFAndVsat",
                   Topology::StepDown,
                   {{P::VF, ""}, {P::Vsat, "   "}},
                   With({{&D::VF, 0}, {&D::Vsat, 0}})},
        AcceptCase{"WordsInVFAndVsat",
                   Topology::StepDown,
                   {{P::VF, "abc"}, {P::Vsat, "-"}},
                   With({{&D::VF, 0}, {&D::Vsat, -0.0}})},
        AcceptCase{"LowerCaseWords",
                   Topology::StepDown,
                   {{P::VF, "nan"}, {P::Vsat, "INF"}},
                   With({{&D::VF, 0}, {&D::Vsat, 0}})},
        AcceptCase{"DecimalComma",
                   Topology::StepDown,
                   {{P::VF, "0,7"}, {P::Vsat, "0,2"}},
                   With({{&D::VF, 0}, {&D::Vsat, 0}})},
        AcceptCase{"VanishingVsat",
                   Topology::StepDown,
                   {{P::VF, "1e-400"}, {P::Vsat, "-1e-400"}},
                   With({{&D::VF, 0}, {&D::Vsat, -0.0}})}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    Topology topology;
    std::map<ParamField, std::string> texts;
    std::string message;
};

class CalculateFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(CalculateFaults, EndTheCommandBeforeAnythingIsShown) {
    FakeWindow window;
    for (const auto& [field, text] : GetParam().texts) window.Type(field, text);
    try {
        Calculate(window, GetParam().topology);
        FAIL() << "no fault";
    } catch (const EMathError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
    for (const std::string& call : window.calls) EXPECT_EQ(call.rfind("read ", 0), 0U) << call;
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculateFaults,
                         testing::Values(FaultCase{"PlusNaN",
                                                   Topology::StepDown,
                                                   {{P::Vrip, "+NAN"}},
                                                   "Invalid floating point operation"},
                                         FaultCase{"MinusNaNInVF",
                                                   Topology::Inverter,
                                                   {{P::Vout, "-5"}, {P::VF, "-NAN"}},
                                                   "Invalid floating point operation"},
                                         FaultCase{"StepUpZeroDenominator",
                                                   Topology::StepUp,
                                                   {{P::Vin, "5"}, {P::Vout, "5"}, {P::VF, "0"}},
                                                   "Floating point division by zero"},
                                         FaultCase{"StepUpEmptyVF",
                                                   Topology::StepUp,
                                                   {{P::Vin, "5"}, {P::Vout, "5"}, {P::VF, ""}},
                                                   "Floating point division by zero"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvalen

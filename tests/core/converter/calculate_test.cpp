// SPDX-License-Identifier: MIT
// Tests of core/converter/calculate.h.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/converter/calculate.h"
#include "core/numeric/faults.h"

namespace corvalen {
namespace {

// The window's start-up texts: the step-down of 10 V to 5 V at 500 mA.
ParamTexts StartupTexts() { return {"10", "5", "100", "0.7", "0.2", "500", "500", "10"}; }

struct RefusalCase {
    const char* name;
    Topology topology;
    std::vector<std::pair<ParamField, std::string>> texts;
    ParamField field;
    RefusalReason reason;
    ParamRange range;
};

class CalculateRefuses : public testing::TestWithParam<RefusalCase> {};

// The core says which field it refused, why, and the range that field had: the front ends
// word it from that and guess nothing.
TEST_P(CalculateRefuses, NamesTheFieldTheReasonAndTheRange) {
    ParamTexts texts = StartupTexts();
    for (const auto& [field, text] : GetParam().texts)
        texts[static_cast<std::size_t>(field)] = text;
    const CalculationOutcome outcome = Calculate(GetParam().topology, texts);
    const auto* refusal = std::get_if<Refusal>(&outcome);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->field, GetParam().field);
    EXPECT_EQ(refusal->reason, GetParam().reason);
    EXPECT_EQ(refusal->range.lower, GetParam().range.lower);
    EXPECT_EQ(refusal->range.upper, GetParam().range.upper);
}

using P = ParamField;
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateRefuses,
    testing::Values(RefusalCase{"VinBelowItsRange",
                                Topology::StepUp,
                                {{P::Vin, "2.9"}},
                                P::Vin,
                                RefusalReason::OutOfRange,
                                {3.0, 35.0}},
                    // The first refused field in reading order wins over a later one.
                    RefusalCase{"FirstOfTwo",
                                Topology::StepDown,
                                {{P::Vrip, "5"}, {P::R1, "0"}},
                                P::Vrip,
                                RefusalReason::OutOfRange,
                                {10.0, 500.0}},
                    RefusalCase{"VoutAboveTheVinRead",
                                Topology::StepDown,
                                {{P::Vin, "8"}, {P::Vout, "9"}},
                                P::Vout,
                                RefusalReason::OutOfRange,
                                {3.0, 8.0}},
                    // In range, yet no off-time: Vout at Vin - Vsat.
                    RefusalCase{"StepDownWithoutOffTime",
                                Topology::StepDown,
                                {{P::Vin, "5"}, {P::Vout, "4.5"}, {P::Vsat, "0.5"}},
                                P::Vout,
                                RefusalReason::NoOffTime,
                                {3.0, 5.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Calculate, StartupTextsGiveTheDesignAndItsShownTexts) {
    const CalculationOutcome outcome = Calculate(Topology::StepDown, StartupTexts());
    const auto* design = std::get_if<CalculatedDesign>(&outcome);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->params.Vin, 10.0);
    EXPECT_EQ(ResultTexts(design->results),
              (std::array<std::string, 7>{"43.43", "12.50", "10.53", "60.00", "287.83", "0.30",
                                          "30.00"}));
}

TEST(Calculate, ANotANumberIsAFaultNotARefusal) {
    ParamTexts texts = StartupTexts();
    texts[static_cast<std::size_t>(ParamField::Vrip)] = "+NAN";
    EXPECT_THROW(Calculate(Topology::StepDown, texts), EInvalidOp);
}

TEST(RangeOf, VoutBoundsFollowTheVinJustRead) {
    EXPECT_EQ(RangeOf(Topology::StepDown, ParamField::Vout, 12.5).upper, 12.5);
    EXPECT_EQ(RangeOf(Topology::StepUp, ParamField::Vout, 12.5).lower, 12.5);
    EXPECT_EQ(RangeOf(Topology::Inverter, ParamField::Vout, 12.5).upper, -3.0);
}

}  // namespace
}  // namespace corvalen

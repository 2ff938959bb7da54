// SPDX-License-Identifier: MIT
// Tests of core/fields/param_notes.h.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/fields/param_notes.h"

namespace corvalen {
namespace {

struct MisreadCase {
    ParamField field;
    std::string text;
    std::optional<std::string> note;
};

void PrintTo(const MisreadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class MisreadNotes : public testing::TestWithParam<MisreadCase> {};

TEST_P(MisreadNotes, SayWhatIsReadAndWhatToWrite) {
    EXPECT_EQ(MisreadNote(GetParam().field, GetParam().text), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MisreadNotes,
    testing::Values(
        // Read whole, or with white space alone left over: nothing to say.
        MisreadCase{ParamField::Vin, "12", std::nullopt},
        MisreadCase{ParamField::Vin, " 12 ", std::nullopt},
        MisreadCase{ParamField::Vin, "\t12\r\n", std::nullopt},
        MisreadCase{ParamField::Vin, "", std::nullopt},
        MisreadCase{ParamField::Vin, "1e", std::nullopt},
        // A decimal comma, and a comma that may as well group digits.
        MisreadCase{ParamField::Vin, "12,5",
                    "Read as 12; the text from \",\" on is ignored (a decimal comma? write 12.5)"},
        MisreadCase{ParamField::VF, " 0,4 ",
                    "Read as 0; the text from \",\" on is ignored (a decimal comma? write 0.4)"},
        MisreadCase{ParamField::Io, "1,000",
                    "Read as 1; the text from \",\" on is ignored (a decimal comma or a digit "
                    "group? write 1.000 or 1000)"},
        MisreadCase{ParamField::CT, "1,000,000",
                    "Read as 1; the text from \",\" on is ignored (a digit group? write 1000000)"},
        // Digit groups.
        MisreadCase{ParamField::Io, "1 000",
                    "Read as 1; the text from \"0\" on is ignored (a digit group? write 1000)"},
        MisreadCase{ParamField::CT, "2'200.5",
                    "Read as 2; the text from \"'\" on is ignored (a digit group? write 2200.5)"},
        MisreadCase{ParamField::CT, "1\u202F000",
                    "Read as 1; the text from \"\u202F\" on is ignored (a digit group? write "
                    "1000)"},
        // A unit or an SI prefix: the value in the field's own unit.
        MisreadCase{ParamField::Io, "0.5A",
                    "Read as 0.5; the text from \"A\" on is ignored (the field is in mA: write "
                    "500)"},
        MisreadCase{ParamField::Io, "500 mA",
                    "Read as 500; the text from \"m\" on is ignored (the field is in mA: write "
                    "500)"},
        MisreadCase{ParamField::CT, "100u",
                    "Read as 100; the text from \"u\" on is ignored (the field is in pF: write "
                    "1e+08)"},
        MisreadCase{ParamField::CT, "1.5nF",
                    "Read as 1.5; the text from \"n\" on is ignored (the field is in pF: write "
                    "1500)"},
        MisreadCase{ParamField::Vrip, "0.1V",
                    "Read as 0.1; the text from \"V\" on is ignored (the field is in mV: write "
                    "100)"},
        MisreadCase{ParamField::R1, "10 kΩ",
                    "Read as 10; the text from \"k\" on is ignored (the field is in kΩ: write "
                    "10)"},
        MisreadCase{ParamField::Vout, "-12V",
                    "Read as -12; the text from \"V\" on is ignored (the field is in V: write "
                    "-12)"},
        MisreadCase{ParamField::CT, "470µ",
                    "Read as 470; the text from \"µ\" on is ignored (the field is in pF: write "
                    "4.7e+08)"},
        // Part codes: the letter stands for the decimal point.
        MisreadCase{ParamField::R1, "4k7",
                    "Read as 4; the text from \"k\" on is ignored (the field is in kΩ: write "
                    "4.7)"},
        MisreadCase{ParamField::R1, "4R7",
                    "Read as 4; the text from \"R\" on is ignored (the field is in kΩ: write "
                    "0.0047)"},
        MisreadCase{ParamField::CT, "2n2",
                    "Read as 2; the text from \"n\" on is ignored (the field is in pF: write "
                    "2200)"},
        MisreadCase{ParamField::Vout, "3V3",
                    "Read as 3; the text from \"V\" on is ignored (the field is in V: write 3.3)"},
        // No hint where none fits: another quantity's unit, a second point, no number at all,
        // a code letter of another unit, a number with an exponent.
        MisreadCase{ParamField::Vin, "10A", "Read as 10; the text from \"A\" on is ignored"},
        MisreadCase{ParamField::Vin, "12.5.3", "Read as 12.5; the text from \".\" on is ignored"},
        MisreadCase{ParamField::Vin, "abc", "Read as 0; the text from \"a\" on is ignored"},
        MisreadCase{ParamField::Vin, "-m", "Read as -0; the text from \"-\" on is ignored"},
        MisreadCase{ParamField::CT, "4R7", "Read as 4; the text from \"R\" on is ignored"},
        MisreadCase{ParamField::CT, "1e3p", "Read as 1000; the text from \"p\" on is ignored"},
        MisreadCase{ParamField::Vin, "12,5 V", "Read as 12; the text from \",\" on is ignored"},
        MisreadCase{ParamField::Vin, "+INFINITY",
                    "Read as +INF; the text from \"I\" on is ignored"}));

struct RangeCase {
    Topology topology;
    ParamField field;
    std::string vinText;
    std::string note;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.note; }

class RangeNotes : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeNotes, NameQuantityUnitAndRange) {
    EXPECT_EQ(RangeNote(GetParam().topology, GetParam().field, GetParam().vinText),
              GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RangeNotes,
    testing::Values(
        RangeCase{Topology::StepDown, ParamField::Vin, "10",
                  "Minimum input voltage in V: 3 to 35 for the step-down"},
        RangeCase{Topology::StepUp, ParamField::Vout, "5",
                  "Output voltage in V: Vin (min.), now 5, to 35 for the step-up"},
        RangeCase{Topology::StepDown, ParamField::Vout, "12,5",
                  "Output voltage in V: 3 to Vin (min.), now 12, for the step-down, and below "
                  "Vin − Vsat"},
        RangeCase{Topology::StepUp, ParamField::Vout, "-NAN",
                  "Output voltage in V: Vin (min.), now -NAN, to 35 for the step-up"},
        RangeCase{Topology::Inverter, ParamField::Vout, "5",
                  "Output voltage in V: -35 to -3 for the inverter"},
        RangeCase{Topology::StepUp, ParamField::Vrip, "5",
                  "Output ripple in mV: 10 to 500 for the step-up"},
        RangeCase{Topology::Inverter, ParamField::VF, "5",
                  "Forward voltage of the diode (1N5819) in V: 0 to 1 for the inverter"},
        RangeCase{Topology::StepDown, ParamField::Vsat, "5",
                  "Saturation voltage of the switch (Q1) in V: 0 to 1 for the step-down"},
        RangeCase{Topology::StepDown, ParamField::CT, "5",
                  "Timing capacitor in pF: 100 to 10000 for the step-down"},
        RangeCase{Topology::StepUp, ParamField::Io, "5",
                  "Output current in mA: 50 to 3000 for the step-up"},
        RangeCase{Topology::Inverter, ParamField::R1, "5",
                  "Feedback resistor R1 in kΩ: 0.1 to 1000 for the inverter"}));

}  // namespace
}  // namespace corvalen

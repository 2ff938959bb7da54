// SPDX-License-Identifier: MIT
// Tests of core/fields/design_text.h.
#include <gtest/gtest.h>

#include "core/fields/design_text.h"

namespace corvalen {
namespace {

// An inverter with values that show each rule: the parameters keep every digit read, a negative
// sign included; the results round to the window's two decimals.
const CalculatedDesign kDesign{
    {12.5, -12.0, 100.0, 0.45, 0.2, 470.0, 250.0, 4.7},
    {43.42857142857143, 11.75, 10.53, 60.0, 287.834, 0.3, 30.004999, 1000.0},
};

TEST(DesignText, PlainTextListsParametersThenResults) {
    EXPECT_EQ(DesignPlainText(Topology::Inverter, kDesign),
              "MC34063 inverter design\n"
              "\n"
              "Parameters\n"
              "Minimum input voltage, Vin: 12.5 V\n"
              "Output voltage, Vout: -12 V\n"
              "Output ripple, Vrip: 100 mV\n"
              "Forward voltage of the diode (1N5819), VF: 0.45 V\n"
              "Saturation voltage of the switch (Q1), Vsat: 0.2 V\n"
              "Timing capacitor, CT: 470 pF\n"
              "Output current, Io: 250 mA\n"
              "Feedback resistor R1, R1: 4.7 kΩ\n"
              "\n"
              "Results\n"
              "Switching frequency, Freq: 43.43 kHz\n"
              "On-time, Ton: 11.75 µs\n"
              "Off-time, Toff: 10.53 µs\n"
              "Inductor, L: 60.00 µH\n"
              "Output capacitor, CO: 287.83 µF\n"
              "Current-sense resistor, Rsc: 0.30 Ω\n"
              "Feedback resistor R2, R2: 30.00 kΩ\n");
}

TEST(DesignText, MarkdownIsOneTable) {
    EXPECT_EQ(DesignMarkdown(Topology::StepUp, kDesign),
              "**MC34063 step-up design**\n"
              "\n"
              "| | Quantity | Symbol | Value | Unit |\n"
              "| --- | --- | --- | ---: | --- |\n"
              "| Parameter | Minimum input voltage | Vin | 12.5 | V |\n"
              "| Parameter | Output voltage | Vout | -12 | V |\n"
              "| Parameter | Output ripple | Vrip | 100 | mV |\n"
              "| Parameter | Forward voltage of the diode (1N5819) | VF | 0.45 | V |\n"
              "| Parameter | Saturation voltage of the switch (Q1) | Vsat | 0.2 | V |\n"
              "| Parameter | Timing capacitor | CT | 470 | pF |\n"
              "| Parameter | Output current | Io | 250 | mA |\n"
              "| Parameter | Feedback resistor R1 | R1 | 4.7 | kΩ |\n"
              "| Result | Switching frequency | Freq | 43.43 | kHz |\n"
              "| Result | On-time | Ton | 11.75 | µs |\n"
              "| Result | Off-time | Toff | 10.53 | µs |\n"
              "| Result | Inductor | L | 60.00 | µH |\n"
              "| Result | Output capacitor | CO | 287.83 | µF |\n"
              "| Result | Current-sense resistor | Rsc | 0.30 | Ω |\n"
              "| Result | Feedback resistor R2 | R2 | 30.00 | kΩ |\n");
}

TEST(DesignText, NamesEachCircuit) {
    for (const auto& [topology, title] :
         {std::pair{Topology::StepDown, "step-down"}, std::pair{Topology::StepUp, "step-up"},
          std::pair{Topology::Inverter, "inverter"}}) {
        EXPECT_TRUE(DesignPlainText(topology, kDesign)
                        .starts_with("MC34063 " + std::string(title) + " design\n"));
        EXPECT_TRUE(DesignMarkdown(topology, kDesign)
                        .starts_with("**MC34063 " + std::string(title) + " design**\n"));
    }
}

}  // namespace
}  // namespace corvalen

// SPDX-License-Identifier: MIT
// A field's unit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvalen {

// A field's unit: the symbol a text may end with ("V", "A", "F", "H", "Ohm") and the power of ten
// at which the field holds it (mA: -3, pF: -12, kOhm: 3).
struct QuantityUnit {
    std::string_view symbol;
    int fieldPower;
};

// The units the fields are given in.
inline constexpr QuantityUnit kVolt{"V", 0};
inline constexpr QuantityUnit kMilliVolt{"V", -3};
inline constexpr QuantityUnit kMilliAmp{"A", -3};
inline constexpr QuantityUnit kPicoFarad{"F", -12};
inline constexpr QuantityUnit kKiloOhm{"Ohm", 3};
inline constexpr QuantityUnit kMicroHenry{"H", -6};
inline constexpr QuantityUnit kMicroFarad{"F", -6};
inline constexpr QuantityUnit kOhm{"Ohm", 0};

// The unit as a person writes it: the prefix of its power of ten, then its symbol ("mA", "kOhm").
std::string UnitName(const QuantityUnit& unit);

// Why a text was refused; None for a text that reads.
enum class QuantityProblem {
    None,
    Empty,          // nothing but white space
    NoNumber,       // no number begins the text
    DecimalComma,   // a comma followed by a digit right after the number
    UnknownSuffix,  // after the number comes something other than a prefix and the unit
};

struct QuantityReading {
    QuantityProblem problem = QuantityProblem::None;
    // For a text that reads: the same quantity written in the field's unit, with the decimal
    // point moved rather than the value multiplied, so that the window's reader gives bit for bit
    // what it gives for the field text a person would type ("0.5A" for mA reads as "500").
    std::string fieldText;
    // For a refusal: where the part that cannot be read starts.
    std::size_t position = 0;
};

// Reads a quantity strictly: a number in the window's syntax (ReadNumberPrefix), then optionally
// white space, an SI prefix (p n u µ m k M) and/or the unit's symbol, then nothing but white
// space. The resistor code ("4k7", "4n7": the prefix stands for the decimal point) is accepted for
// every unit. "Ohm", "ohm" and "Ω" all name the ohm.
QuantityReading ReadQuantity(std::string_view text, const QuantityUnit& unit);

// The digits of a number's text with its decimal point moved `places` to the right (to the left
// when negative), its sign and exponent kept, without leading or trailing zeros: "1.5e2" moved 3
// is "1500e2", "0.50" moved 3 is "500".
std::string MoveDecimalPoint(std::string_view number, int places);

}  // namespace corvalen

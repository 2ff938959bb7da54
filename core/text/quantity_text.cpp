// SPDX-License-Identifier: MIT
// Implements quantity_text.h: A field's unit.
#include "core/text/quantity_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/text/parse_number.h"

namespace corvalen {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 8> kPrefixes{{
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {"\xC2\xB5", -6},  // µ, MICRO SIGN
    {"\xCE\xBC", -6},  // μ, GREEK SMALL LETTER MU
    {"m", -3},
    {"k", 3},
    {"M", 6},
}};

constexpr std::string_view kOhm = "Ohm";
constexpr std::array<std::string_view, 3> kOhmSpellings{"ohm", "\xCE\xA9", "\xE2\x84\xA6"};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    return text;
}

}  // namespace

std::string UnitName(const QuantityUnit& unit) {
    std::string name;
    if (unit.fieldPower != 0) {
        for (const auto& [symbol, power] : kPrefixes) {
            if (power == unit.fieldPower) {
                name = symbol;
                break;
            }
        }
    }
    return name + std::string(unit.symbol);
}

namespace {

// Takes the prefix at the start of `text`, if any, and returns its power of ten.
std::optional<int> TakePrefix(std::string_view& text) {
    for (const auto& [symbol, power] : kPrefixes) {
        if (text.starts_with(symbol)) {
            text.remove_prefix(symbol.size());
            return power;
        }
    }
    return std::nullopt;
}

// Takes the unit's symbol at the start of `text`, if it is there.
bool TakeUnit(std::string_view& text, const QuantityUnit& unit) {
    const auto take = [&text](std::string_view symbol) {
        if (!text.starts_with(symbol)) return false;
        text.remove_prefix(symbol.size());
        return true;
    };
    if (take(unit.symbol)) return true;
    return unit.symbol == kOhm && std::any_of(kOhmSpellings.begin(), kOhmSpellings.end(), take);
}

// A number of digits only (after white space and a sign) may be the first half of a resistor
// code; one with a point or an exponent may not.
bool IsWholeDigits(std::string_view number) {
    number = SkipSpace(number);
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        number.remove_prefix(1);
    }
    return !number.empty() && std::all_of(number.begin(), number.end(), IsDigit);
}

}  // namespace

std::string MoveDecimalPoint(std::string_view number, int places) {
    number = SkipSpace(number);
    std::string moved;
    // Built in place: a batch moves the point of every cell it reads.
    moved.reserve(number.size() + static_cast<std::size_t>(std::abs(places)) + 2);
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        moved += number.front();
        number.remove_prefix(1);
    }
    // "INF" and "NAN" have no point to move.
    if (number.empty() || (!IsDigit(number.front()) && number.front() != '.')) {
        return moved += number;
    }
    const auto digitsEnd = [](std::string_view text) {
        return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsDigit) -
                                        text.begin());
    };
    const std::string_view whole = number.substr(0, digitsEnd(number));
    number.remove_prefix(whole.size());
    std::string_view fraction;
    if (number.starts_with('.')) {
        number.remove_prefix(1);
        fraction = number.substr(0, digitsEnd(number));
        number.remove_prefix(fraction.size());
    }
    // The digits of whole and fraction as one sequence, the point before digit `point`, and
    // zeros on either side as far as the point moves past them.
    const auto count = static_cast<std::ptrdiff_t>(whole.size() + fraction.size());
    const std::ptrdiff_t point = static_cast<std::ptrdiff_t>(whole.size()) + places;
    const auto at = [&whole, &fraction, count](std::ptrdiff_t i) {
        if (i < 0 || i >= count) return '0';
        const auto index = static_cast<std::size_t>(i);
        return index < whole.size() ? whole[index] : fraction[index - whole.size()];
    };
    // Zeros before the first digit and after the last decimal are dropped, so that the text is
    // the one a person writes: "0.50A" for mA becomes "500", not "0500.0".
    std::ptrdiff_t first = 0;
    while (first < point && at(first) == '0') ++first;
    std::ptrdiff_t last = count;
    while (last > point && at(last - 1) == '0') --last;
    if (first >= point) moved += '0';
    for (std::ptrdiff_t i = first; i < point; ++i) moved += at(i);
    if (last > point) {
        moved += '.';
        for (std::ptrdiff_t i = point; i < last; ++i) moved += at(i);
    }
    return moved += number;  // the exponent, as written
}

QuantityReading ReadQuantity(std::string_view text, const QuantityUnit& unit) {
    QuantityReading reading;
    if (SkipSpace(text).empty()) {
        reading.problem = QuantityProblem::Empty;
        return reading;
    }
    const NumberPrefix prefix = ReadNumberPrefix(text);
    if (prefix.length == 0) {
        reading.problem = QuantityProblem::NoNumber;
        reading.position = text.size() - SkipSpace(text).size();
        return reading;
    }
    std::string number(text.substr(0, prefix.length));
    std::string_view rest = text.substr(prefix.length);
    if (rest.size() > 1 && rest[0] == ',' && IsDigit(rest[1])) {
        reading.problem = QuantityProblem::DecimalComma;
        reading.position = prefix.length;
        return reading;
    }

    const std::size_t suffixStart = text.size() - SkipSpace(rest).size();
    std::optional<int> power;
    std::string_view code = rest;
    const std::optional<int> codePower = TakePrefix(code);
    if (IsWholeDigits(number) && codePower && !code.empty() && IsDigit(code.front())) {
        // The resistor code: the prefix stands where the decimal point would.
        const auto fractionEnd = std::find_if_not(code.begin(), code.end(), IsDigit);
        number += "." + std::string(code.begin(), fractionEnd);
        code.remove_prefix(static_cast<std::size_t>(fractionEnd - code.begin()));
        power = codePower;
        rest = code;
    } else {
        rest = SkipSpace(rest);
        power = TakePrefix(rest);
    }
    const bool unitGiven = TakeUnit(rest, unit);
    if (!SkipSpace(rest).empty()) {
        reading.problem = QuantityProblem::UnknownSuffix;
        reading.position = suffixStart;
        return reading;
    }
    // A bare number is in the field's unit; a prefix or the unit's symbol makes it absolute.
    const int places = power || unitGiven ? power.value_or(0) - unit.fieldPower : 0;
    reading.fieldText = MoveDecimalPoint(number, places);
    return reading;
}

}  // namespace corvalen

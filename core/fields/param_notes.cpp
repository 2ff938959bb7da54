// SPDX-License-Identifier: MIT
// Implements param_notes.h: notes on a parameter field for the front ends, in UTF-8.
#include "core/fields/param_notes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/fields/field_texts.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"

namespace corvalen {
namespace {

std::string_view TrimmedStart(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    text = TrimmedStart(text);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A value as the reader would read it back: "+INF" and "+NAN" rather than "inf" and "nan".
std::string ReadableText(double value) {
    return std::isfinite(value) ? ShortestText(value) : FixedTextNearest19(value, 0);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TakeDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) ++count;
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

// Removes `word` from the front of `text` if it is there.
bool Take(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

// Whether the reader reads all of `text` but white space.
bool ReadsWhole(std::string_view text) {
    const NumberPrefix prefix = ReadNumberPrefix(text);
    return prefix.length > 0 && TrimmedStart(text.substr(prefix.length)).empty();
}

// The first character of a UTF-8 text, with its continuation bytes.
std::string_view FirstCharacter(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0U) == 0x80U) {
        ++length;
    }
    return text.substr(0, length);
}

// A field's unit as a power of ten of an SI unit, the words that name that unit, and the letter
// that stands for the decimal point in a part code of that unit ("3V3", "4R7"), if any.
struct FieldUnit {
    int exponent;
    std::array<std::string_view, 4> names;
    std::string_view codeMarker;
};

FieldUnit UnitOf(ParamField field) {
    switch (field) {
        case ParamField::Vin:
        case ParamField::Vout:
        case ParamField::VF:
        case ParamField::Vsat:
            return {0, {"V"}, "V"};
        case ParamField::Vrip:
            return {-3, {"V"}, "V"};
        case ParamField::CT:
            return {-12, {"F"}, {}};
        case ParamField::Io:
            return {-3, {"A"}, {}};
        case ParamField::R1:
            break;
    }
    return {3, {"Ω", "ohm", "Ohm", "R"}, "R"};
}

// The SI prefixes, with the micro sign and the Greek mu both for micro.
constexpr std::array<std::pair<std::string_view, int>, 10> kPrefixes{{
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {"µ", -6},
    {"μ", -6},
    {"m", -3},
    {"k", 3},
    {"K", 3},
    {"M", 6},
    {"G", 9},
}};

std::optional<int> TakePrefix(std::string_view& text) {
    for (const auto& [letter, exponent] : kPrefixes) {
        if (Take(text, letter)) return exponent;
    }
    return std::nullopt;
}

bool TakeUnit(std::string_view& text, const FieldUnit& unit) {
    return std::any_of(unit.names.begin(), unit.names.end(), [&text](std::string_view name) {
        return !name.empty() && Take(text, name);
    });
}

// The value of `mantissa` times ten to `exponent`, in the reader's own rounding, as text.
std::string Scaled(std::string_view mantissa, int exponent) {
    return ShortestText(ParseNumber(std::string(mantissa) + "e" + std::to_string(exponent)));
}

std::string InFieldUnit(ParamField field, const std::string& value) {
    return "the field is in " + std::string(ParamUnit(field)) + ": write " + value;
}

// "1 000", "1'000" or "1,000,000": groups of three digits after the first, joined up.
std::optional<std::string> JoinedDigitGroups(std::string_view text) {
    constexpr std::array<std::string_view, 6> kSeparators{" ",      ",",      "'",
                                                          "\u00A0", "\u202F", "\u2009"};
    text = Trimmed(text);
    std::string joined;
    if (Take(text, "-")) joined += '-';
    const std::string_view lead = TakeDigits(text);
    if (lead.empty() || lead.size() > 3) return std::nullopt;
    joined += lead;
    bool grouped = false;
    while (!text.empty() && text.front() != '.') {
        const bool separated = std::any_of(kSeparators.begin(), kSeparators.end(),
                                           [&text](std::string_view s) { return Take(text, s); });
        const std::string_view group = TakeDigits(text);
        if (!separated || group.size() != 3) return std::nullopt;
        joined += group;
        grouped = true;
    }
    if (Take(text, ".")) {
        const std::string_view fraction = TakeDigits(text);
        if (fraction.empty() || !text.empty()) return std::nullopt;
        joined += '.';
        joined += fraction;
    }
    if (!grouped) return std::nullopt;
    return joined;
}

// A decimal comma right after the number: the text with a point in its place, if that reads
// whole.
std::optional<std::string> WithDecimalPoint(std::string_view text, std::size_t read) {
    if (read >= text.size() || text[read] != ',') return std::nullopt;
    std::string pointed(Trimmed(text));
    pointed[read - (text.size() - TrimmedStart(text).size())] = '.';
    if (!ReadsWhole(pointed)) return std::nullopt;
    return pointed;
}

// A unit or an SI prefix after the number ("0.5A", "100u", "10 kΩ"): the value in the field's
// unit.
std::optional<std::string> InUnit(ParamField field, std::string_view mantissa,
                                  std::string_view rest) {
    const FieldUnit unit = UnitOf(field);
    rest = TrimmedStart(rest);
    const std::optional<int> prefix = TakePrefix(rest);
    const bool named = TakeUnit(rest, unit);
    if ((!prefix && !named) || !Trimmed(rest).empty()) return std::nullopt;
    return Scaled(mantissa, prefix.value_or(0) - unit.exponent);
}

// A part code ("4k7", "2n2", "3V3"): whole digits, a prefix or the unit's letter for the decimal
// point, the decimals, and perhaps the unit.
std::optional<std::string> FromPartCode(ParamField field, std::string_view mantissa,
                                        std::string_view rest) {
    const FieldUnit unit = UnitOf(field);
    std::string_view whole = mantissa;
    if (!Take(whole, "-")) Take(whole, "+");
    if (TakeDigits(whole).empty() || !whole.empty()) return std::nullopt;
    int exponent = 0;
    if (const std::optional<int> prefix = TakePrefix(rest)) {
        exponent = *prefix;
    } else if (unit.codeMarker.empty() || !Take(rest, unit.codeMarker)) {
        return std::nullopt;
    }
    const std::string_view decimals = TakeDigits(rest);
    TakeUnit(rest, unit);
    if (decimals.empty() || !Trimmed(rest).empty()) return std::nullopt;
    return Scaled(std::string(mantissa) + "." + std::string(decimals), exponent - unit.exponent);
}

std::optional<std::string> Hint(ParamField field, std::string_view text, std::size_t read) {
    const std::string_view mantissa = Trimmed(text.substr(0, read));
    // Only a number of plain digits: an exponent, an INF or a NAN takes no further scale, and
    // a text without a number has nothing to correct.
    if (mantissa.find_first_not_of("+-.0123456789") != std::string_view::npos ||
        mantissa.find_first_of("0123456789") == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::string> pointed = WithDecimalPoint(text, read);
    const std::optional<std::string> joined = JoinedDigitGroups(text);
    if (pointed && joined) {
        return "a decimal comma or a digit group? write " + *pointed + " or " + *joined;
    }
    if (pointed) return "a decimal comma? write " + *pointed;
    if (joined) return "a digit group? write " + *joined;
    const std::string_view rest = text.substr(read);
    if (const auto value = InUnit(field, mantissa, rest)) return InFieldUnit(field, *value);
    if (const auto value = FromPartCode(field, mantissa, rest)) return InFieldUnit(field, *value);
    return std::nullopt;
}

// A bound of the range, or the words for one that rests on the Vin read before.
std::string BoundText(double value, bool restsOnVin) {
    if (!restsOnVin) return ShortestText(value);
    return "Vin (min.), now " + ReadableText(value) + ",";
}

}  // namespace

std::string RangeNote(Topology topology, ParamField field, std::string_view vinText) {
    const ParamRange range = RangeOf(topology, field, ReadNumberPrefix(vinText).value);
    // A bound that follows Vin comes back as the not-a-number put in for it.
    const ParamRange shape = RangeOf(topology, field, std::numeric_limits<double>::quiet_NaN());
    const auto bound = [](const std::optional<double>& value, const std::optional<double>& form) {
        return BoundText(*value, std::isnan(*form));
    };
    std::string note =
        std::string(ParamQuantity(field)) + " in " + std::string(ParamUnit(field)) + ": ";
    if (range.lower && range.upper) {
        note += bound(range.lower, shape.lower) + " to " + bound(range.upper, shape.upper);
    } else if (range.lower) {
        note += "at least " + bound(range.lower, shape.lower);
    } else if (range.upper) {
        note += "at most " + bound(range.upper, shape.upper);
    } else {
        note += "any value";
    }
    note += " for the " + std::string(TopologyName(topology));
    // The step-down's output must leave the switch an off-time, a check beyond the range.
    if (topology == Topology::StepDown && field == ParamField::Vout) {
        note += ", and below Vin − Vsat";
    }
    return note;
}

std::optional<std::string> MisreadNote(ParamField field, std::string_view text) {
    const NumberPrefix prefix = ReadNumberPrefix(text);
    const std::string_view ignored = TrimmedStart(text.substr(prefix.length));
    if (ignored.empty()) return std::nullopt;
    std::string note = "Read as " + ReadableText(prefix.value) + "; the text from \"" +
                       std::string(FirstCharacter(ignored)) + "\" on is ignored";
    if (const std::optional<std::string> hint = Hint(field, text, prefix.length)) {
        note += " (" + *hint + ")";
    }
    return note;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Implements golden_record.h: golden record: declarations.
#include "tests/system/golden_record.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/converter/calculate.h"
#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/converter/formulas.h"
#include "core/numeric/bit_cast.h"
#include "core/numeric/faults.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"
#include "service/design_run.h"
#include "service/report_json.h"
#include "tests/system/sha256.h"

namespace corvalen::test {
namespace {

constexpr int kParameterSetsPerDesign = 100000;
constexpr int kFieldTexts = 100000;
constexpr int kFormattedValues = 100000;
// Designs reviewed through the command line's reading and JSON: the standard parts, the
// analysis as built and the advice, each without and with a highest input voltage.
constexpr int kReviewedPerDesign = 5000;

using Bits = std::uint64_t;

constexpr Bits kSignBit = Bits{1} << 63;
constexpr Bits kExponentMask = Bits{0x7FF} << 52;
constexpr Bits kFractionMask = (Bits{1} << 52) - 1;

Bits BitsOf(double value) { return BitCast<Bits>(value); }
double ValueOf(Bits bits) { return BitCast<double>(bits); }

// Doubles are kept as their bits while they are generated: on a 32-bit x87 build a signalling
// NaN that passes through a floating-point register turns quiet, and the record must show the
// input as it was made.
class Source {
  public:
    explicit Source(std::uint64_t seed) : engine_(seed) {}

    Bits Next() { return engine_(); }
    // Below n for n > 0; the slight bias of the remainder does not matter, only that it is fixed.
    std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
    bool Coin() { return (engine_() >> 63) != 0; }

    // Anything: zeros of both signs, infinities, quiet and signalling NaNs with payloads, huge,
    // tiny, subnormal and any finite value.
    Bits Wild() {
        const Bits sign = Coin() ? kSignBit : 0;
        const Bits fraction = Next() & kFractionMask;
        switch (Below(12)) {
            case 0:
                return sign;
            case 1:
                return sign | kExponentMask;
            case 2:  // quiet NaN
                return sign | kExponentMask | (Bits{1} << 51) | (Coin() ? fraction : 0);
            case 3:  // signalling NaN: quiet bit clear, payload not zero
                return sign | kExponentMask | ((fraction >> 1) | 1);
            case 4:  // huge
                return sign | (Bits{2040 + Below(7)} << 52) | fraction;
            case 5:  // tiny normal
                return sign | (Bits{1 + Below(8)} << 52) | fraction;
            case 6:  // subnormal
                return sign | (fraction | 1);
            case 7: {  // the extremes
                const std::array<double, 3> extremes{std::numeric_limits<double>::max(),
                                                     std::numeric_limits<double>::min(),
                                                     std::numeric_limits<double>::denorm_min()};
                return sign | BitsOf(extremes[Below(extremes.size())]);
            }
            default:
                return sign | (Bits{1 + Below(2046)} << 52) | fraction;
        }
    }

    // A value in [lower, upper], either evenly spread in value or evenly spread over the doubles
    // between the bounds.
    Bits InRange(double lower, double upper) {
        if (Coin() && lower >= 0) return BitsOf(lower) + Below(BitsOf(upper) - BitsOf(lower) + 1);
        if (Coin() && upper <= 0) return BitsOf(upper) + Below(BitsOf(lower) - BitsOf(upper) + 1);
        // Multiples of 2^-30: every step below is exact.
        constexpr int kFractionBits = 30;
        const auto first = static_cast<std::int64_t>(std::ceil(std::ldexp(lower, kFractionBits)));
        const auto last = static_cast<std::int64_t>(std::floor(std::ldexp(upper, kFractionBits)));
        const auto steps = static_cast<std::uint64_t>(last - first) + 1;
        const auto n = first + static_cast<std::int64_t>(Below(steps));
        return BitsOf(std::ldexp(static_cast<double>(n), -kFractionBits));
    }

    // A bound, or the nearest double inside or outside it.
    Bits AtEdge(double lower, double upper) {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        const std::array<double, 6> edges{lower,
                                          upper,
                                          std::nextafter(lower, kInfinity),
                                          std::nextafter(upper, -kInfinity),
                                          std::nextafter(lower, -kInfinity),
                                          std::nextafter(upper, kInfinity)};
        return BitsOf(edges[Below(edges.size())]);
    }

  private:
    std::mt19937_64 engine_;
};

std::string Hex(Bits bits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, bits >>= 4) text[i] = kDigits[bits & 0xF];
    return text;
}

// Printable ASCII as it is, the quote, the backslash and every other byte as \xNN.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += Hex(byte).substr(14);
        }
    }
    return quoted + '"';
}

using ParamBits = std::array<Bits, 8>;

// Mostly the ranges that the calculate command accepts, with edges and wild values mixed in, so
// that the formulas meet every kind of operand.
ParamBits MakeParameterSet(Source& source, Topology topology) {
    enum class Kind { InRange, Edge, Wild };
    const auto mix = source.Below(8);
    ParamBits bits{};
    for (std::size_t i = 0; i < kParamFields.size(); ++i) {
        Kind kind = Kind::InRange;
        if (mix == 4 && source.Coin()) kind = Kind::Edge;
        if (mix == 5) kind = Kind::Edge;
        if (mix == 6 && source.Below(8) == 0) kind = Kind::Wild;
        if (mix == 7) kind = Kind::Wild;
        // Vout's range rests on Vin; a wild Vin gives way to a usable bound.
        double vin = ValueOf(bits[0]);
        if (!(vin >= 2.0 && vin <= 36.0)) vin = 10.0;
        const ParamRange range = RangeOf(topology, kParamFields[i], vin);
        const double lower = std::min(*range.lower, *range.upper);
        const double upper = std::max(*range.lower, *range.upper);
        switch (kind) {
            case Kind::InRange:
                bits[i] = source.InRange(lower, upper);
                break;
            case Kind::Edge:
                bits[i] = source.AtEdge(lower, upper);
                break;
            case Kind::Wild:
                bits[i] = source.Wild();
                break;
        }
    }
    return bits;
}

std::string ResultsText(const DesignResults& r) {
    std::string text;
    for (const double value : {r.Freq, r.Ton, r.Toff, r.L, r.CO, r.Rsc, r.R2, r.Ipk}) {
        text += ' ' + Hex(BitsOf(value));
    }
    text += " |";
    for (const double value : {r.Freq, r.Ton, r.Toff, r.L, r.CO, r.Rsc, r.R2}) {
        text += ' ' + FixedTextNearest19(value, kResultDecimals);
    }
    return text;
}

template <typename Operation>
std::string OutcomeText(Operation operation) {
    try {
        return operation();
    } catch (const EMathError& fault) {
        return " ! " + fault.Message();
    }
}

void WriteDesigns(Source& source, const std::function<void(std::string_view)>& line) {
    struct Design {
        char tag;
        Topology topology;
    };
    for (const Design design : {Design{'S', Topology::StepDown}, Design{'U', Topology::StepUp},
                                Design{'I', Topology::Inverter}}) {
        for (int i = 0; i < kParameterSetsPerDesign; ++i) {
            const ParamBits bits = MakeParameterSet(source, design.topology);
            const DesignParams p{ValueOf(bits[0]), ValueOf(bits[1]), ValueOf(bits[2]),
                                 ValueOf(bits[3]), ValueOf(bits[4]), ValueOf(bits[5]),
                                 ValueOf(bits[6]), ValueOf(bits[7])};
            std::string text(1, design.tag);
            for (const Bits b : bits) text += ' ' + Hex(b);
            text += " =";
            text += OutcomeText([&] { return ResultsText(DesignFor(design.topology, p)); });
            if (design.topology == Topology::StepDown) {
                // Whether the calculate command lets the step-down design through.
                text += " |";
                text += OutcomeText([&] {
                    return std::string(formulas::StepDownHasOffTime<Extended>(p) ? " on" : " off");
                });
            }
            line(text);
        }
    }
}

std::string Digits(Source& source, std::uint64_t count) {
    std::string digits;
    for (; count > 0; --count) digits += static_cast<char>('0' + source.Below(10));
    return digits;
}

std::string Exponent(Source& source, std::int64_t lowest, std::int64_t highest) {
    const auto exponent =
        lowest +
        static_cast<std::int64_t>(source.Below(static_cast<std::uint64_t>(highest - lowest + 1)));
    const char* const marks[] = {"e", "E", "e+", "E-"};
    std::string text = marks[source.Below(2)];
    if (exponent >= 0 && source.Coin()) text += '+';
    return text + std::to_string(exponent);
}

std::string Sign(Source& source) {
    const char* const signs[] = {"", "", "+", "-"};
    return signs[source.Below(std::size(signs))];
}

// Every call on the source is a statement of its own: the order in which the operands of one
// expression are evaluated differs between compilers.
std::string FieldText(Source& source) {
    const char* const spaces[] = {"", "", " ", "\t ", "\n", "\r\v\f"};
    const char* const words[] = {"+INF", "-INF", "+NAN", "-NAN", "INF", "NAN", "+inf",
                                 "-nan", "+NaN", "+IN",  "-NA",  "inf", "0,7", "abc",
                                 "-",    "+",    ".",    "-.e5", "e5",  "."};
    std::string text = spaces[source.Below(std::size(spaces))];
    switch (source.Below(8)) {
        case 0: {  // anything from the characters a field may hold
            static constexpr std::string_view kAlphabet = "0123456789.eE+- \tINFAinfa,x";
            for (auto n = source.Below(31); n > 0; --n) {
                text += kAlphabet[source.Below(kAlphabet.size())];
            }
            return text;
        }
        case 1:  // a word, now and then with something after it
            text += words[source.Below(std::size(words))];
            if (source.Coin()) text += Digits(source, source.Below(4));
            return text;
        case 2:  // what an engineer types
            text += Sign(source);
            text += std::to_string(source.Below(100000));
            if (source.Coin()) text += '.' + Digits(source, source.Below(7));
            return text;
        case 3:  // more than 19 significant digits, leading zeros, the point anywhere
            text += Sign(source);
            text += Digits(source, source.Below(30));
            text += '.' + Digits(source, source.Below(30));
            if (source.Coin()) text += Exponent(source, -400, 400);
            return text;
        case 4:  // at the ends of the double and of the extended exponent range
            text += Sign(source);
            text += Digits(source, 1 + source.Below(20));
            switch (source.Below(3)) {
                case 0:
                    return text + Exponent(source, 290, 330);
                case 1:
                    return text + Exponent(source, -345, -300);
                default:
                    return text + Exponent(source, -4960, 4960);
            }
        default:  // a decimal with up to 19 digits anywhere in the double range
            text += Sign(source);
            text += Digits(source, 1 + source.Below(19));
            if (source.Coin()) text += '.' + Digits(source, source.Below(19));
            text += Exponent(source, -330, 310);
            if (source.Below(4) == 0) text += words[source.Below(std::size(words))];
            return text;
    }
}

void WriteFieldTexts(Source& source, const std::function<void(std::string_view)>& line) {
    for (int i = 0; i < kFieldTexts; ++i) {
        const std::string text = FieldText(source);
        line("P " + Quoted(text) + " = " + Hex(BitsOf(ParseNumber(text))));
    }
}

Bits ValueToFormat(Source& source) {
    const Bits sign = source.Coin() ? kSignBit : 0;
    switch (source.Below(6)) {
        case 0:
            return source.Wild();
        case 1: {  // exact binary fractions, many of them ties at the last decimal shown
            const auto n = static_cast<double>(source.Below(Bits{1} << 40));
            return sign | BitsOf(std::ldexp(n, -static_cast<int>(1 + source.Below(12))));
        }
        case 2: {  // next to the point where the text turns to exponent form
            const std::array<double, 4> turns{1e27, 1e28, 1e26, 1e19};
            const Bits turn = BitsOf(turns[source.Below(turns.size())]);
            return sign | (turn + source.Below(9) - 4);
        }
        default: {  // result-sized values, from a thousandth to ten million
            const Bits exponent = Bits{1012 + source.Below(36)} << 52;
            return sign | exponent | (source.Next() & kFractionMask);
        }
    }
}

void WriteFormattedValues(Source& source, const std::function<void(std::string_view)>& line) {
    for (int i = 0; i < kFormattedValues; ++i) {
        const Bits value = ValueToFormat(source);
        // Mostly the two decimals of a result; every count now and then, the default included.
        const int decimals =
            source.Below(4) == 0 ? static_cast<int>(source.Below(22)) - 1 : kResultDecimals;
        line("F " + Hex(value) + ' ' + std::to_string(decimals) + " = " +
             FixedTextNearest19(ValueOf(value), decimals));
    }
}

// A request whose texts are the shortest decimals of a parameter set's values, read as a user's
// typed texts are, with the highest input voltage anywhere from Vin to 40 V or none.
DesignRequest ReviewRequest(Source& source, Topology topology) {
    DesignRequest request = StartupRequest(topology);
    request.withWaveforms = false;  // the record holds none
    const ParamBits bits = MakeParameterSet(source, topology);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        request.texts[i].clear();
        request.texts[i] += ShortestText(ValueOf(bits[i]));
    }
    return request;
}

std::string ReviewText(const DesignRequest& request) {
    const DesignRun run = RunDesign(request);
    std::string text;
    JsonWriter json(text);
    json.BeginObject();
    if (run.outcome == Outcome::Computed) {
        WriteReportMembers(json, request.topology, run);
    } else {
        WriteFailureMembers(json, run);
    }
    json.EndObject();
    return text;
}

void WriteReviews(Source& source, const std::function<void(std::string_view)>& line) {
    for (const Topology topology : {Topology::StepDown, Topology::StepUp, Topology::Inverter}) {
        for (int i = 0; i < kReviewedPerDesign; ++i) {
            DesignRequest request = ReviewRequest(source, topology);
            const double vin = ParseNumber(request.texts[0]);
            const bool usable = vin >= 3 && vin <= 35;
            std::string vinMax;
            vinMax += ShortestText(ValueOf(source.InRange(usable ? vin : 3.0, 40.0)));
            line("R " + ReviewText(request));
            request.vinMax = vinMax;
            line("M " + vinMax + " " + ReviewText(request));
        }
    }
}

}  // namespace

void WriteGoldenRecord(const std::function<void(std::string_view line)>& line) {
    Source source(20240607);
    WriteDesigns(source, line);
    WriteFieldTexts(source, line);
    WriteFormattedValues(source, line);
    WriteReviews(source, line);
}

}  // namespace corvalen::test

namespace corvalen::test {

GoldenDigests DigestGoldenRecord(
    const std::function<void(std::size_t, std::uint32_t, const std::vector<std::string>&)>&
        onBlock) {
    GoldenDigests digests;
    Sha256 whole;
    std::vector<std::string> lines;
    auto finishBlock = [&] {
        Sha256 block;
        for (const std::string& line : lines) block.Update(line);
        const std::uint32_t digest = block.Digest()[0];
        if (onBlock) onBlock(digests.blocks.size(), digest, lines);
        digests.blocks.push_back(digest);
        lines.clear();
    };
    WriteGoldenRecord([&](std::string_view line) {
        lines.emplace_back(line).push_back('\n');
        whole.Update(lines.back());
        if (lines.size() == kGoldenBlockLines) finishBlock();
    });
    if (!lines.empty()) finishBlock();
    digests.whole = whole.HexDigest();
    return digests;
}

}  // namespace corvalen::test

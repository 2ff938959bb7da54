// SPDX-License-Identifier: MIT
// Implements parse_number.h: reads the number at the start of a parameter field's text.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/numeric/fp_environment.h"
#include "core/numeric/power_of_ten.h"
#include "core/text/parse_number.h"
#include "core/text/parse_number_extended.h"

namespace corvalen::number_parser {
namespace {

constexpr int kSignificantDigits = 19;
// Any exponent beyond the extended range reads the same, so the counter stops growing here.
constexpr std::int64_t kExponentCap = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    [[nodiscard]] char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    [[nodiscard]] bool StartsWith(std::string_view word) const {
        return text_.substr(position_).starts_with(word);
    }
    void Advance() { ++position_; }
    [[nodiscard]] std::size_t Position() const { return position_; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// The significant digits taken as an integer, and the power of ten that places the point.
struct Mantissa {
    std::uint64_t digits = 0;
    int significant = 0;
    std::int64_t scale = 0;
    bool anyDigit = false;

    void Add(char c, bool afterPoint) {
        anyDigit = true;
        if (digits == 0 && c == '0') {
            if (afterPoint) --scale;
        } else if (significant < kSignificantDigits) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
            if (afterPoint) --scale;
        } else if (!afterPoint) {
            ++scale;
        }
    }
};

std::int64_t ReadExponent(Cursor& cursor) {
    if (cursor.Peek() != 'e' && cursor.Peek() != 'E') return 0;
    cursor.Advance();
    const bool negative = cursor.Peek() == '-';
    if (cursor.Peek() == '+' || cursor.Peek() == '-') cursor.Advance();
    std::int64_t exponent = 0;
    for (; IsDigit(cursor.Peek()); cursor.Advance()) {
        exponent = std::min(exponent * 10 + (cursor.Peek() - '0'), kExponentCap);
    }
    return negative ? -exponent : exponent;
}

double WithSign(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

}  // namespace

template <typename F>
NumberPrefix ReadPrefix(std::string_view text) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Cursor cursor(text);
    while (IsNumberSpace(cursor.Peek())) cursor.Advance();

    const bool explicitSign = cursor.Peek() == '+' || cursor.Peek() == '-';
    const bool negative = cursor.Peek() == '-';
    // "+INF" and "+NAN" are read through their third letter.
    constexpr std::size_t kWordLength = 3;
    if (explicitSign) {
        cursor.Advance();
        const std::size_t wordEnd = cursor.Position() + kWordLength;
        if (cursor.StartsWith("INF")) return {WithSign(negative, kInfinity), wordEnd};
        if (cursor.StartsWith("NAN")) {
            return {WithSign(negative, std::numeric_limits<double>::quiet_NaN()), wordEnd};
        }
    }

    Mantissa mantissa;
    for (; IsDigit(cursor.Peek()); cursor.Advance()) mantissa.Add(cursor.Peek(), false);
    if (cursor.Peek() == '.') {
        cursor.Advance();
        for (; IsDigit(cursor.Peek()); cursor.Advance()) mantissa.Add(cursor.Peek(), true);
    }
    // Without a digit no number begins: the whole text is left unread.
    if (!mantissa.anyDigit) return {WithSign(negative, 0.0), 0};

    const std::int64_t exponent = ReadExponent(cursor);
    const std::size_t length = cursor.Position();
    if (mantissa.digits == 0) return {WithSign(negative, 0.0), length};
    if (exponent > kMaxExtendedPowerOfTen) return {WithSign(negative, kInfinity), length};
    if (exponent < -kMaxExtendedPowerOfTen) return {WithSign(negative, 0.0), length};

    // One extended operation with the nearest power of ten, then one rounding to a double.
    const std::int64_t power = exponent + mantissa.scale;
    F value(mantissa.digits);
    if (power > 0) value = value * ExtendedPowerOfTen<F>(power);
    if (power < 0) value = value / ExtendedPowerOfTen<F>(-power);
    return {WithSign(negative, ToDouble(value)), length};
}

template <typename F>
double Parse(std::string_view text) {
    return ReadPrefix<F>(text).value;
}

#define CORVALEN_INSTANTIATE(F)                            \
    template NumberPrefix ReadPrefix<F>(std::string_view); \
    template double Parse<F>(std::string_view);
CORVALEN_FOR_EACH_EXTENDED(CORVALEN_INSTANTIATE)
#undef CORVALEN_INSTANTIATE

}  // namespace corvalen::number_parser

namespace corvalen {

double ParseNumber(std::string_view text) {
    EnterCalculationEnvironment();
    return number_parser::Parse<Extended>(text);
}

NumberPrefix ReadNumberPrefix(std::string_view text) {
    EnterCalculationEnvironment();
    return number_parser::ReadPrefix<Extended>(text);
}

std::optional<double> WholeNumber(std::string_view text) {
    const NumberPrefix read = ReadNumberPrefix(text);
    if (read.length == 0) return std::nullopt;
    const std::size_t rest = text.find_first_not_of(" \t", read.length);
    if (rest != std::string_view::npos) return std::nullopt;
    return read.value;
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// An extended value whose operations raise the faults that the x87 unit would trap on.
#pragma once

#include <cmath>

#include "core/numeric/extended.h"
#include "core/numeric/faults.h"

namespace corvalen {

// An extended value whose operations raise the faults that the x87 unit would trap on: the
// floating-point traps stay masked (the window toolkit is not trap-safe), so the operands are
// tested before each operation instead. Quiet NaN operands propagate without a fault, as on the
// x87. Operations on finite doubles cannot overflow the extended range in these formulas, so only
// storing into a double can overflow.
template <typename F>
class Checked {
  public:
    explicit Checked(double value) : value_(value) {}
    explicit Checked(F value) : value_(std::move(value)) {}

    [[nodiscard]] const F& Value() const { return value_; }

    // Rounds to a double once; a finite value beyond the double range is an overflow. Every NaN
    // is stored as the canonical one.
    [[nodiscard]] double Store() const {
        if (IsNaN(value_)) return kCanonicalNaN;
        const double stored = ToDouble(value_);
        if (std::isinf(stored) && !IsInf(value_)) throw EOverflow();
        return stored;
    }

    friend Checked operator+(const Checked& a, const Checked& b) {
        if (OppositeInfinities(a.value_, b.value_)) throw EInvalidOp();
        return Checked(F(a.value_ + b.value_));
    }
    friend Checked operator-(const Checked& a, const Checked& b) {
        if (IsInf(a.value_) && IsInf(b.value_) && SignBit(a.value_) == SignBit(b.value_)) {
            throw EInvalidOp();
        }
        return Checked(F(a.value_ - b.value_));
    }
    friend Checked operator-(const Checked& a) { return Checked(F(-a.value_)); }
    friend Checked operator*(const Checked& a, const Checked& b) {
        if ((IsZero(a.value_) && IsInf(b.value_)) || (IsInf(a.value_) && IsZero(b.value_))) {
            throw EInvalidOp();
        }
        return Checked(F(a.value_ * b.value_));
    }
    friend Checked operator/(const Checked& a, const Checked& b) {
        if (IsZero(b.value_)) {
            if (IsZero(a.value_)) throw EInvalidOp();
            if (!IsInf(a.value_) && !IsNaN(a.value_)) throw EZeroDivide();
        }
        if (IsInf(a.value_) && IsInf(b.value_)) throw EInvalidOp();
        return Checked(F(a.value_ / b.value_));
    }
    // Correctly rounded in both extended types (the x87's fsqrt, and the software type's integer
    // square root with its remainder), so both give the same bits.
    friend Checked Sqrt(const Checked& a) {
        if (SignBit(a.value_) && !IsZero(a.value_) && !IsNaN(a.value_)) throw EInvalidOp();
        using std::sqrt;
        return Checked(F(sqrt(a.value_)));
    }
    friend bool operator>(const Checked& a, const Checked& b) {
        if (IsNaN(a.value_) || IsNaN(b.value_)) throw EInvalidOp();
        return a.value_ > b.value_;
    }

  private:
    static bool IsZero(const F& value) { return value == 0; }
    static bool OppositeInfinities(const F& a, const F& b) {
        return IsInf(a) && IsInf(b) && SignBit(a) != SignBit(b);
    }

    F value_;
};

}  // namespace corvalen

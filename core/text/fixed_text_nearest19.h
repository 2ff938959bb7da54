// SPDX-License-Identifier: MIT
// The window's result text, rounded to the nearest within 19 significant digits (the name's 19).
#pragma once

#include <string>

namespace corvalen {

// The window's result text, rounded to the nearest within 19 significant digits (the name's 19).
// The text of `value` in fixed notation with `decimals` digits after the point (six when
// decimals is below 1, at most 19), rounded from the exact binary value with ties to even. A
// negative sign is kept, also for negative zero and for negative values that round to zero. At
// most 19 significant digits are produced; any further digit prints as "0". Never longer than 31
// characters: a value whose fixed text would be longer (with two decimals, a magnitude of 10^27
// or more) shows in exponent form with `decimals` digits after the point, as "1.23e+27".
// Infinities show as "+INF" and "-INF", a not-a-number as "+NAN" or "-NAN".
std::string FixedTextNearest19(double value, int decimals);

}  // namespace corvalen

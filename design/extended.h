#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "bit_cast.h"

// Boost's cpp_int.hpp includes <iostream> for its stream operators, which need only <istream> and
// <ostream>. With libstdc++ before GCC 13, <iostream> also adds the standard streams' start-up
// to every file that includes it, and the core prints nothing; its include guard keeps it out.
#include <istream>
#include <ostream>
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1  // NOLINT(bugprone-reserved-identifier)
#define CORVALEN_IOSTREAM_HELD_BACK
#endif
#include <boost/multiprecision/cpp_bin_float.hpp>
#ifdef CORVALEN_IOSTREAM_HELD_BACK
#undef _GLIBCXX_IOSTREAM
#undef CORVALEN_IOSTREAM_HELD_BACK
#endif

namespace corvalen {

// The 80-bit extended format in software: 64-bit significand, the x87 exponent range, rounding to
// nearest with ties to even after every operation.
using SoftwareExtended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                         std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

#if LDBL_MANT_DIG == 64
#define CORVALEN_HAS_HARDWARE_EXTENDED 1
#endif

// The one place that decides which type carries the design arithmetic.
#if defined(CORVALEN_HAS_HARDWARE_EXTENDED) && !defined(CORVALEN_FORCE_SOFT_EXTENDED)
using Extended = long double;
#else
using Extended = SoftwareExtended;
#endif

// Expands X once for each extended type the program is built with, for explicit instantiations.
#ifdef CORVALEN_HAS_HARDWARE_EXTENDED
#define CORVALEN_FOR_EACH_EXTENDED(X) X(long double) X(SoftwareExtended)
#else
#define CORVALEN_FOR_EACH_EXTENDED(X) X(SoftwareExtended)
#endif

// The one not-a-number a result is stored as. The sign and payload of a NaN that the arithmetic
// produces depend on the operand order the optimiser picks and on the type, so they are not
// kept: the stored doubles must not depend on the build.
inline constexpr double kCanonicalNaN = BitCast<double>(std::uint64_t{0x7FF8000000000000});

// A double in an extended type, exactly. Boost's own conversion takes a double apart 31 bits at a
// time with frexp and ldexp, which made it the largest cost of a design's review in WebAssembly;
// a double fits the 64-bit significand as it is, shifted to its top. Zeros, infinities and
// NaNs keep Boost's way.
template <typename F>
F FromDouble(double value) {
    return F(value);
}

// Out of line: inlined at every conversion it made the WebAssembly 5 kB heavier, compressed.
template <>
SoftwareExtended FromDouble<SoftwareExtended>(double value);

inline double ToDouble(long double value) { return static_cast<double>(value); }
inline double ToDouble(const SoftwareExtended& value) { return value.convert_to<double>(); }

inline bool IsNaN(long double value) { return std::isnan(value); }
inline bool IsNaN(const SoftwareExtended& value) { return boost::multiprecision::isnan(value); }
inline bool IsInf(long double value) { return std::isinf(value); }
inline bool IsInf(const SoftwareExtended& value) { return boost::multiprecision::isinf(value); }
inline bool SignBit(long double value) { return std::signbit(value); }
inline bool SignBit(const SoftwareExtended& value) {
    return boost::multiprecision::signbit(value) != 0;
}

}  // namespace corvalen

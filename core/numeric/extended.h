// SPDX-License-Identifier: MIT
// The one place that decides which type carries the design arithmetic.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/numeric/bit_cast.h"
#include "core/numeric/software_extended.h"

namespace corvalen {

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

inline double ToDouble(long double value) { return static_cast<double>(value); }
inline double ToDouble(const SoftwareExtended& value) { return value.ToDouble(); }

inline bool IsNaN(long double value) { return std::isnan(value); }
inline bool IsNaN(const SoftwareExtended& value) { return value.IsNaN(); }
inline bool IsInf(long double value) { return std::isinf(value); }
inline bool IsInf(const SoftwareExtended& value) { return value.IsInf(); }
inline bool SignBit(long double value) { return std::signbit(value); }
inline bool SignBit(const SoftwareExtended& value) { return value.SignBit(); }

}  // namespace corvalen

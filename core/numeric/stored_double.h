// SPDX-License-Identifier: MIT
// The value rounded to a double.
#pragma once

#include <cfloat>

namespace corvalen {

// The value rounded to a double. Where doubles are computed in x87 registers (32-bit x86), an
// expression keeps a longer significand until it is stored; a comparison or a text that reads it
// first would see what no other platform sees.
inline double StoredDouble(double value) {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    return value;  // evaluated as a double already: a store through memory changes nothing
#else
    volatile double stored = value;
    return stored;
#endif
}

}  // namespace corvalen

// SPDX-License-Identifier: MIT
// Implements fp_environment.h: the calculation's floating-point environment, entered and restored.
#include "core/numeric/fp_environment.h"

#include <cfenv>

namespace corvalen {

#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)

void EnterCalculationEnvironment() {
    // All six exceptions masked, precision 64-bit, round to nearest, infinity control set. The
    // traps stay masked because the window toolkit is not trap-safe; faults are found by testing
    // operands instead.
    constexpr unsigned short kControlWord = 0x137F;
    constexpr unsigned short kControlBits = 0x1F3F;  // the rest is reserved
    unsigned short controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    if ((controlWord & kControlBits) != (kControlWord & kControlBits)) {
        __asm__ volatile("fldcw %0" : : "m"(kControlWord));
    }
#ifdef __SSE__
    // The SSE unit rounds the double arithmetic: all masked, to nearest, no flush to zero and
    // no denormals-are-zero. The low six bits are status flags.
    constexpr unsigned int kControlStatus = 0x1F80;
    constexpr unsigned int kStatusFlags = 0x3F;
    unsigned int controlStatus = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(controlStatus));
    if ((controlStatus & ~kStatusFlags) != kControlStatus) {
        const unsigned int fixed = kControlStatus | (controlStatus & kStatusFlags);
        __asm__ volatile("ldmxcsr %0" : : "m"(fixed));
    }
#endif
}

#else

void EnterCalculationEnvironment() {
    if (std::fegetround() != FE_TONEAREST) std::fesetround(FE_TONEAREST);
}

#endif

void RestoreFloatingPointEnvironment() {
    std::fesetenv(FE_DFL_ENV);
    EnterCalculationEnvironment();
}

}  // namespace corvalen

#include "fp_environment.h"

#include <cfenv>

namespace corvalen {

void RestoreFloatingPointEnvironment() {
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(FE_TONEAREST);
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    // All six exceptions masked, precision 64-bit, round to nearest, infinity control set. The
    // traps stay masked because the window toolkit is not trap-safe; faults are found by testing
    // operands instead.
    const unsigned short controlWord = 0x137F;
    __asm__ volatile("fldcw %0" : : "m"(controlWord));
#endif
}

}  // namespace corvalen

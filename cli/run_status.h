// SPDX-License-Identifier: MIT
// How a command ended, as its process exit status.
#pragma once

#include "service/design_run.h"

namespace corvalen {

// How a command ended, as its process exit status: computed, a value refused (not a number, or
// out of range), a usage error, a floating-point fault, an advice error under --strict, and
// output that could not be written.
enum class RunStatus {
    Computed = 0,
    OutOfRange = 1,
    Usage = 2,
    Fault = 3,
    AdviceError = 4,
    OutputFailure = 5
};

// The exit status of a request's outcome.
constexpr RunStatus StatusOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Computed:
            return RunStatus::Computed;
        case Outcome::Refused:
            return RunStatus::OutOfRange;
        case Outcome::Fault:
            break;
    }
    return RunStatus::Fault;
}

}  // namespace corvalen

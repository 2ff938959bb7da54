// SPDX-License-Identifier: MIT
// The window's three example designs.
#pragma once

#include "core/converter/design.h"

namespace corvalen::bench {

// The window's three example designs: the step-down at its start-up texts, 5 V to 12 V and
// 5 V to -12 V.
inline DesignParams Example(Topology topology) {
    switch (topology) {
        case Topology::StepDown:
            return {10, 5, 100, 0.7, 0.2, 500, 500, 10};
        case Topology::StepUp:
            return {5, 12, 100, 0.7, 0.2, 500, 500, 10};
        case Topology::Inverter:
            break;
    }
    return {5, -12, 100, 0.7, 0.2, 500, 500, 10};
}

}  // namespace corvalen::bench

// SPDX-License-Identifier: MIT
// The human-readable report of a computed design.
#pragma once

#include <string>

#include "service/design_run.h"

namespace corvalen {

// The human-readable report of a computed design: the seven results under the window's
// captions, the standard parts, then the advice, errors first.
std::string TextReport(const DesignRun& run);

// The converter as built, at both ends of its input range, in aligned columns.
std::string AsBuiltText(const AsBuilt& built);

}  // namespace corvalen

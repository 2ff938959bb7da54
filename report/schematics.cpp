// SPDX-License-Identifier: MIT
// Implements schematics.h: the schematics' SVG sources, embedded in the report.
#include "report/schematics.h"

namespace corvalen {
namespace {
// NOLINTBEGIN(readability-identifier-naming): generated from the file names.
#include "schematic_texts.inc"
// NOLINTEND(readability-identifier-naming)
}  // namespace

std::string_view SchematicSvg(Topology topology) {
    switch (topology) {
        case Topology::StepDown:
            return k_step_down;
        case Topology::StepUp:
            return k_step_up;
        case Topology::Inverter:
            break;
    }
    return k_inverter;
}

}  // namespace corvalen

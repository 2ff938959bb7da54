// SPDX-License-Identifier: MIT
// The schematics' SVG sources, embedded in the report.
#pragma once

#include <string_view>

#include "core/converter/design.h"

namespace corvalen {

// The SVG source of the circuit's schematic (resources/schematics), without its XML
// declaration, to embed in a page.
std::string_view SchematicSvg(Topology topology);

}  // namespace corvalen

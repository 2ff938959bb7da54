// SPDX-License-Identifier: MIT
// A text with &, <, > and " written as entities, for HTML and SVG content and attributes.
#pragma once

#include <string>
#include <string_view>

namespace corvalen {

// A text with &, <, > and " written as entities, for HTML and SVG content and attributes.
std::string Escaped(std::string_view text);

}  // namespace corvalen

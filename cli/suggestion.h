// SPDX-License-Identifier: MIT
// The name among `names` that a mistyped one most likely meant.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace corvalen {

// The name among `names` that a mistyped one most likely meant: the circuit that another usual
// name gives ("buck": "step-down"), or the nearest name by edits, when it is at most a third of
// the name's letters (at least one) away.
std::optional<std::string_view> Suggestion(std::string_view typed,
                                           std::span<const std::string_view> names);

}  // namespace corvalen

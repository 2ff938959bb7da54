// SPDX-License-Identifier: MIT
// Implements suggestion.h: the name among `names` that a mistyped one most likely meant.
#include "cli/suggestion.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "service/design_run.h"

namespace corvalen {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The Levenshtein distance, letters compared without regard to case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution =
                diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string_view> Suggestion(std::string_view typed,
                                           std::span<const std::string_view> names) {
    if (const std::optional<Topology> topology = TopologyNamed(typed)) {
        const std::string_view name = TopologyName(*topology);
        if (std::find(names.begin(), names.end(), name) != names.end()) return name;
    }
    std::optional<std::string_view> best;
    std::size_t bestDistance = 0;
    for (const std::string_view name : names) {
        const std::size_t distance = EditDistance(typed, name);
        if (distance <= std::max<std::size_t>(1, name.size() / 3) &&
            (!best || distance < bestDistance)) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace corvalen
